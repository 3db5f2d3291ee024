// The UI's hot paths against baselines measured in the same run: GIF decoding against giflib, a frame of
// 1,000 name boards (time and allocations), and the recycled line list's append-and-redraw at 1,000 and
// at 1,000,000 lines. Each reports both sides' best iteration and their ratio.

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "SideBySide.h"
#include "content/formats/gif/GifData.h"
#include "content/formats/gif/GifDecoder.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/controls/ScrollRect.h"
#include "platform/engine/ui/controls/Slider.h"
#include "ui/boards/TopboardFollow.h"
#include "ui/scroll/FlexibleListView.h"
#include "ui/widgets/ImagePro.h"

namespace quillon {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Keeps the fraction of a second as a double; SideBySide takes seconds and turns them into
// microseconds only in Report.
double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

/// A 320 × 240 animation of 20 frames of smooth noise over 256 colours, written by giflib's encoder.
std::vector<uint8_t> MakeGif() {
  std::vector<uint8_t> out;
  int error = 0;
  // giflib hands `&out` back to the callback as `file->UserData`, so the vector must outlive
  // `gif`. Returning `length` tells the encoder that all bytes were taken.
  GifFileType* gif = EGifOpen(
      &out,
      [](GifFileType* file, const GifByteType* data, int length) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(file->UserData);
        bytes->insert(bytes->end(), data, data + length);
        return length;
      },
      &error);
  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  // Each index gets its own colour, so no two entries are equal: index 10 becomes (10, 245, 0).
  for (int i = 0; i < 256; ++i)
    map->Colors[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i), 0};
  EGifPutScreenDesc(gif, 320, 240, 8, 0, map);
  // A fixed seed gives the same animation in each run, so times of different runs decode the same
  // bytes.
  std::mt19937 random(6105);
  std::vector<GifPixelType> row(320);
  for (int frame = 0; frame < 20; ++frame) {
    // Without a colour map of its own, a frame uses the global one given to the screen descriptor.
    EGifPutImageDesc(gif, 0, 0, 320, 240, false, nullptr);
    for (int y = 0; y < 240; ++y) {
      // A slow gradient that shifts by 7 per frame, plus noise of 0 to 8. At x = 100, y = 60,
      // frame 2 the sum is 25 + 20 + 14 = 59, so the index lies in 59 to 67. The mask wraps the
      // largest sum, 79 + 79 + 133 + 8 = 299, to 43.
      for (int x = 0; x < 320; ++x)
        row[x] = static_cast<GifPixelType>((x / 4 + y / 3 + frame * 7 + random() % 9) & 0xFF);
      EGifPutLine(gif, row.data(), 320);
    }
  }
  // The screen descriptor holds its own copy of the map, so this one can go before the file is
  // closed.
  GifFreeMapObject(map);
  // Closing writes the GIF trailer through the callback; `out` is a complete file only after this
  // call.
  EGifCloseFile(gif, &error);
  return out;
}

/// giflib's decode to colour indexes (DGifSlurp), against ours (the parse and every frame's LZW).
void BM_GifDecodeAgainstGiflib(benchmark::State& state) {
  // Encoded once before the loop, so neither side's time includes it and both decode the same
  // bytes.
  std::vector<uint8_t> bytes = MakeGif();
  SideBySide sides;
  for (auto _ : state) {
    auto start = Clock::now();
    GifData data;
    SetGifData(bytes, data, false);
    size_t total = 0;
    // SetGifData alone does not stand for a full decode: each block's pixels come from
    // GetDecodedData. Summing the sizes gives DoNotOptimize a result that depends on every frame.
    for (const GifImageBlock& image : data.m_imageBlockList)
      total += GifDecoder::GetDecodedData(image).size();
    benchmark::DoNotOptimize(total);
    auto middle = Clock::now();
    // A read cursor over the same bytes, without a copy. `at` never passes the vector's size,
    // which keeps the subtraction in the callback from wrapping.
    struct Reader {
      const std::vector<uint8_t>* bytes;
      size_t at = 0;
    } reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(
        &reader,
        [](GifFileType* file, GifByteType* into, int length) {
          auto* r = static_cast<Reader*>(file->UserData);
          // Near the end the read is cut short: a request for 255 bytes with 100 left returns 100,
          // and the next one returns 0.
          int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(length), r->bytes->size() - r->at));
          std::memcpy(into, r->bytes->data() + r->at, static_cast<size_t>(n));
          r->at += static_cast<size_t>(n);
          return n;
        },
        &error);
    // Reads all records at once and leaves one byte per pixel, a colour index, in each saved
    // image's RasterBits.
    DGifSlurp(gif);
    benchmark::DoNotOptimize(gif->SavedImages[gif->ImageCount - 1].RasterBits[0]);
    DGifCloseFile(gif, &error);
    sides.Add(Seconds(middle - start), Seconds(Clock::now() - middle));
  }
  sides.Report(state, "ours_us", "giflib_us");
}
BENCHMARK(BM_GifDecodeAgainstGiflib)->Unit(benchmark::kMillisecond)->Iterations(20);

/// One frame of 1,000 screen boards following moving targets; allocations per frame, which must be 0.
void BM_NameBoardsFrame(benchmark::State& state) {
  EngineLoop loop;
  Device::SetScreenSize(1280, 720);
  Ref<Camera> camera = GameObject::Create("camera")->AddComponent<Camera>();
  Ref<GameObject> canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  RectTransform::Of(canvas)->SetSizeDelta({1280, 720});
  std::vector<Ref<TopboardFollow>> boards;
  std::vector<Ref<Transform>> targets;
  for (int i = 0; i < 1000; ++i) {
    Ref<GameObject> board = GameObject::Create("board");
    board->GetTransform()->SetParent(canvas->GetTransform(), false);
    auto follow = board->AddComponent<TopboardFollow>();
    follow->worldCamera = camera;
    follow->enableSmooth = true;
    targets.push_back(GameObject::Create("target")->GetTransform());
    // A grid of 40 columns and 25 rows at depth 30, x from -20 to 19 and y from -12 to 12. Board
    // 45 follows a target at (-15, -11, 30).
    targets.back()->SetPosition({static_cast<float>(i % 40 - 20), static_cast<float>(i / 40 - 12), 30});
    follow->target = targets.back();
    boards.push_back(follow);
  }
  // One frame before the loop keeps first-frame work out of the count.
  loop.Step(0.02f);
  long allocations = 0;
  float t = 0.01f;
  for (auto _ : state) {
    // Back and forth on screen: no board changes visibility, which alone may touch the object's state.
    t = -t;
    // The first iteration moves by -0.01 and the second by +0.01, so the targets swing between two
    // places and do not wander off, however many iterations run.
    for (auto& target : targets) target->SetPosition(target->Position() + Vector3(t, 0, 0));
    // Read after the targets have moved: the move is part of the time but not of the allocation
    // count.
    long before = AllocationCount();
    for (auto& board : boards) board->UpdateFollow(0.02f);
    allocations += AllocationCount() - before;
    // The rest of the frame (the engine's own work) is outside the count.
    state.PauseTiming();
    loop.Step(0.02f);
    state.ResumeTiming();
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NameBoardsFrame)->Unit(benchmark::kMicrosecond);

/// A scroll view with `lines` lines; each iteration appends one and lets the view redraw (the newest
/// line followed), and scrolls back and forth.
double ListFrame(int lines, int iterations) {
  EngineLoop loop;
  Ref<GameObject> root = GameObject::Create("canvas");
  root->AddComponent<Canvas>();
  Ref<GameObject> view = GameObject::Create("view");
  view->GetTransform()->SetParent(root->GetTransform(), false);
  RectTransform::Of(view)->SetSizeDelta({300, 400});
  Ref<ScrollRect> scroll = view->AddComponent<ScrollRect>();
  Ref<GameObject> content = GameObject::Create("content");
  content->GetTransform()->SetParent(view->GetTransform(), false);
  Ref<RectTransform> rect = RectTransform::Of(content);
  rect->SetAnchorMin({0, 1});
  rect->SetAnchorMax({0, 1});
  rect->SetPivot({0, 1});
  scroll->content = rect;
  scroll->viewport = RectTransform::Of(view);
  Ref<Scrollbar> bar = GameObject::Create("bar")->AddComponent<Scrollbar>();
  bar->direction = SlideDirection::BottomToTop;
  scroll->setVerticalScrollbar(bar);
  Ref<GameObject> prefab = GameObject::Create("line");
  prefab->SetActive(false);
  Ref<RectTransform> line = RectTransform::Of(prefab);
  line->SetAnchorMin({0, 1});
  line->SetAnchorMax({0, 1});
  line->SetPivot({0, 1});
  prefab->AddComponent<Text>()->setHorizontalOverflow(HorizontalWrapMode::Overflow);
  Ref<FlexibleListView> list = view->AddComponent<FlexibleListView>();
  list->itemPrefab = prefab;
  auto data = MakeRef<FlexibleListView::Lines>();
  // Room for all later appends as well. Without it a push_back in the timed loop could reallocate
  // and move a million strings, and the vector's growth would be measured instead of the list's.
  data->values.reserve(static_cast<size_t>(lines + iterations));
  for (int i = 0; i < lines; ++i) data->values.push_back("line " + std::to_string(i));
  loop.Step(0.02f);
  list->SetDatas(data);
  // The frame that first shows the data runs here, outside the timing.
  loop.Step(0.02f);
  double best = 1e30;
  for (int i = 0; i < iterations; ++i) {
    auto start = Clock::now();
    data->values.push_back("[Info] appended");
    // The push above goes straight into the data, so the list has to be told, and only once the
    // line is there.
    list->OnAppendData();
    loop.Step(0.02f);
    // Even iterations leave the bar at 0.5 and odd ones at 0. The next append therefore meets the
    // view in mid-list after an even iteration and at the newest line after an odd one.
    bar->setValue(i % 2 == 0 ? 0.5f : 0.0f);  // a far jump, then back to the newest
    loop.Step(0.02f);
    // One sample covers the append and two frames; the fastest sample is returned, in seconds.
    best = std::min(best, Seconds(Clock::now() - start));
  }
  return best;
}

void BM_ListAppendAndScroll(benchmark::State& state) {
  SideBySide sides;
  // The million-line list takes the `ours` place, so the ratio is a million lines over a thousand:
  // near 1 means that the cost does not grow with the list. Each call builds and drops its own
  // loop, and the building counts only in the framework's own time, not in these counters.
  for (auto _ : state) sides.Add(ListFrame(1000000, 30), ListFrame(1000, 30));
  sides.Report(state, "million_lines_us", "thousand_lines_us");
}
BENCHMARK(BM_ListAppendAndScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Frames of a canvas of 1,000 images and tiled images that nothing changes: mesh rebuilds per frame
/// (which must be 0), and the frame's time against one that changes a single image.
void BM_UnchangedCanvas(benchmark::State& state) {
  EngineLoop loop;
  Ref<GameObject> canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  auto texture = MakeRef<Texture2D>(16, 16);
  Ref<Sprite> sprite = Sprite::Create(texture, Rect(0, 0, 16, 16), {0.5f, 0.5f}, 100, Vector4(4, 4, 4, 4));
  std::vector<Ref<Image>> images;
  for (int i = 0; i < 1000; ++i) {
    Ref<GameObject> object = GameObject::Create("image");
    object->GetTransform()->SetParent(canvas->GetTransform(), false);
    RectTransform::Of(object)->SetSizeDelta({40, 40});
    // Even places hold plain images and odd ones tiled images, 500 of each, so `images[0]`, the
    // one changed below, is a plain one.
    if (i % 2 == 0) {
      images.push_back(object->AddComponent<Image>());
    } else {
      Ref<ImagePro> tiles = object->AddComponent<ImagePro>();
      tiles->setEnableCustomTile(true);
      images.push_back(tiles);
    }
    images.back()->setSprite(sprite);
  }
  // Builds all the meshes once, so that the first measured frame really has nothing to do.
  loop.Step(0.02f);
  Ref<CanvasUpdateRegistry> registry = CanvasUpdateRegistry::Instance();
  uint64_t rebuilds = 0;
  SideBySide sides;
  for (auto _ : state) {
    uint64_t before = registry->MeshRebuilds();
    auto start = Clock::now();
    loop.Step(0.02f);
    auto middle = Clock::now();
    // MeshRebuilds is a running total, so the difference is taken, and before an image is marked
    // dirty, to count the unchanged frame alone.
    rebuilds += registry->MeshRebuilds() - before;
    // The Step that follows uses up this change, which leaves the canvas unchanged again for the
    // next iteration's first frame.
    images[0]->SetVerticesDirty();
    loop.Step(0.02f);
    sides.Add(Seconds(middle - start), Seconds(Clock::now() - middle));
  }
  sides.Report(state, "unchanged_us", "one_changed_us");
  state.counters["rebuilds_per_unchanged_frame"] =
      static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnchangedCanvas)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace quillon
