// What the rich text's markup costs: a chat line with two inline sprites and a link, set and laid out
// each iteration, against the engine's own text laying out the same displayed characters in the same run;
// a steady frame of animated inline sprites, with its allocations; and how the cost of links grows with
// their number, per link at 8,000 links against 1,000.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/richtext/SpriteText.h"

using namespace quillon;

namespace {

struct Screen {
  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
  Ref<engine::GameObject> canvas;
  Screen() {
    engine::RegisterCoreTypes();
    canvas = engine::GameObject::Create("canvas");
    canvas->AddComponent<engine::Canvas>();
    SpriteInfoManager& table = *SpriteInfoManager::Instance();
    table.spriteInfoDict.insert_or_assign(1,
                                          MakeRef<SpriteInfo>(SpriteInfoRecord{1, "coin", "coin", 4, 0.05f}));
    table.spriteInfoDict.insert_or_assign(2, MakeRef<SpriteInfo>(SpriteInfoRecord{2, "gem", "gem"}));
  }
  template <class T>
  Ref<T> Add() {
    Ref<engine::GameObject> object = engine::GameObject::Create("text");
    object->GetTransform()->SetParent(canvas->GetTransform(), false);
    engine::RectTransform::Of(object)->SetSizeDelta({320, 120});
    Ref<T> text = object->AddComponent<T>();
    text->setFontSize(20);
    return text;
  }
};

// The two texts differ in one character, so that every iteration is a real change.
const std::string kMarkup[2] = {"你好<quad id=1 />，来<a=item:7>看看这条链接</a>吧<quad id=1 />!",
                                "你好<quad id=1 />，来<a=item:7>看看这条链接</a>吧<quad id=1 />?"};
const std::string kShown[2] = {"你好<quad id=1 />，来看看这条链接吧<quad id=1 />!",
                               "你好<quad id=1 />，来看看这条链接吧<quad id=1 />?"};

template <class T>
void Rebuild(benchmark::State& state, const std::string (&texts)[2]) {
  Screen screen;
  Ref<T> text = screen.Add<T>();
  int flip = 0;
  for (auto _ : state) {
    text->setText(texts[flip ^= 1]);
    screen.loop->Step(0.016f);
  }
}

void PlainTextRebuild(benchmark::State& state) { Rebuild<engine::Text>(state, kShown); }
void RichTextRebuild(benchmark::State& state) { Rebuild<SpriteText>(state, kMarkup); }

/// Frames of a shown chat line: with still sprites (entry 2) or animated ones (entry 1, a frame every 0.05
/// s).
void SteadyFrame(benchmark::State& state, int entry) {
  Screen screen;
  Ref<SpriteText> text = screen.Add<SpriteText>();
  std::string markup = kMarkup[0];
  for (size_t at = markup.find("id=1"); at != std::string::npos; at = markup.find("id=1", at + 1)) {
    markup[at + 3] = static_cast<char>('0' + entry);
  }
  text->setText(markup);
  for (int i = 0; i < 10; ++i) screen.loop->Step(0.016f);
  const long before = AllocationCount();
  for (auto _ : state) screen.loop->Step(0.016f);
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

void PlainTextSteadyFrame(benchmark::State& state) {
  Screen screen;
  screen.Add<engine::Text>()->setText(kShown[0]);
  for (int i = 0; i < 10; ++i) screen.loop->Step(0.016f);
  const long before = AllocationCount();
  for (auto _ : state) screen.loop->Step(0.016f);
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
void RichTextSteadyStillFrame(benchmark::State& state) { SteadyFrame(state, 2); }
void RichTextSteadyAnimatedFrame(benchmark::State& state) { SteadyFrame(state, 1); }

/// A long line of `links` short links between words.
std::string ManyLinks(int links) {
  std::string text;
  for (int i = 0; i < links; ++i) text += "go <a=item:" + std::to_string(i) + ">link</a> ";
  return text;
}

/// Seconds per link of the fastest of a few runs of `run`.
template <class F>
double PerLink(int links, F&& run) {
  double best = 1e30;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best / links;
}

// Stripping a text of its links, and setting it on a widget and laying it out, at 1,000 and at 8,000
// links: a cost linear in the text gives the same cost per link.
void LinksEightThousandAgainstOneThousand(benchmark::State& state) {
  Screen screen;
  Ref<SpriteText> text = screen.Add<SpriteText>();
  text->setVerticalOverflow(engine::VerticalWrapMode::Overflow);  // every link laid out and boxed
  const std::string small = ManyLinks(1000), large = ManyLinks(8000);
  double stripSmall = 0, stripLarge = 0, layoutSmall = 0, layoutLarge = 0;
  for (auto _ : state) {
    stripSmall = PerLink(1000, [&] { benchmark::DoNotOptimize(SpriteText::GetTextNoHref(small)); });
    stripLarge = PerLink(8000, [&] { benchmark::DoNotOptimize(SpriteText::GetTextNoHref(large)); });
    layoutSmall = PerLink(1000, [&] {
      text->setText(small);
      screen.loop->Step(0.016f);
      text->setText("");
    });
    layoutLarge = PerLink(8000, [&] {
      text->setText(large);
      screen.loop->Step(0.016f);
      text->setText("");
    });
  }
  state.counters["strip_small_us"] = stripSmall * 1e6;
  state.counters["strip_large_us"] = stripLarge * 1e6;
  state.counters["strip_ratio"] = stripLarge / stripSmall;
  state.counters["layout_small_us"] = layoutSmall * 1e6;
  state.counters["layout_large_us"] = layoutLarge * 1e6;
  state.counters["layout_ratio"] = layoutLarge / layoutSmall;
}

}  // namespace

BENCHMARK(LinksEightThousandAgainstOneThousand)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTextRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(RichTextRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainTextSteadyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RichTextSteadyStillFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RichTextSteadyAnimatedFrame)->Unit(benchmark::kMicrosecond);
