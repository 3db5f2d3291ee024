#include "diagnostics/devtools/TestUILinearSpace.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/Text.h"
#include "content/files/FileTool.h"
#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/scene/Instantiate.h"

namespace quillon {

namespace {

/// Which colour channels an image's gradient uses.
struct Gradient {
  const char* file;
  bool r, g, b;
};

void WriteGradient(const Gradient& gradient) {
  const std::string path = std::string(TestUILinearSpace::kFolder) + gradient.file;
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) return;
  const int32_t width = TestUILinearSpace::kImageWidth, height = TestUILinearSpace::kImageHeight;
  const int32_t step = std::max(1, width / 256);
  std::vector<engine::Color32> pixels(static_cast<size_t>(width * height));
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const auto v = static_cast<uint8_t>(std::min(255, x / step));
      pixels[static_cast<size_t>(y * width + x)] =
          engine::Color32(gradient.r ? v : 0, gradient.g ? v : 0, gradient.b ? v : 0, 255);
    }
  }
  auto texture = MakeRef<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
  texture->SetPixels32(pixels);
  texture->Apply();
  const std::string png = engine::ImageConversion::EncodeToPNG(*texture);
  std::ofstream(path, std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
  engine::EngineObject::DestroyImmediate(texture);
}

}  // namespace

const TypeInfo& TestUILinearSpace::StaticType() {
  static const TypeInfo type = ClassBuilder<TestUILinearSpace, engine::Behaviour>("Quillon.TestUILinearSpace")
                                   .Field("textParent", &TestUILinearSpace::textParent)
                                   .Field("textTemplate", &TestUILinearSpace::textTemplate)
                                   .Build();
  return type;
}

void TestUILinearSpace::Start() {
  FileTool::EnsurePathExist(kFolder);
  for (const Gradient& gradient :
       {Gradient{"R.png", true, false, false}, Gradient{"G.png", false, true, false},
        Gradient{"B.png", false, false, true}, Gradient{"Gray.png", true, true, true}}) {
    WriteGradient(gradient);
  }
  if (!textParent || !textTemplate) return;
  for (int32_t i = 0; i < 50; ++i) {
    Ref<engine::Text> label = engine::Instantiate(textTemplate, textParent, false);
    label->setText(Format("测试Text {0:D3}", i));
    const auto grey = static_cast<uint8_t>(i * 256 / 50);
    label->setColor(static_cast<engine::Color>(engine::Color32(grey, grey, grey, 255)));
  }
}

}  // namespace quillon
