/*
 * Describes the colour-grading settings types to the type system, one function per type. The
 * TypeTag argument carries no data and only selects the overload. Each function builds its
 * description on the first call, keeps it in a local static and returns the same object
 * afterwards. The name strings are written by hand beside the member pointers, so the two must be
 * kept in step when a setting is added or renamed.
 */
#include "scene/grading/ColorGradingSettings.h"

namespace quillon {

// Callers may keep the returned reference, as the static lives until the program ends.
const TypeInfo& DescribeType(TypeTag<ColorGradingPrecision>) {
  static const TypeInfo type = EnumBuilder<ColorGradingPrecision>("Quillon.ColorGradingPrecision")
                                   .Value("Normal", ColorGradingPrecision::Normal)
                                   .Value("High", ColorGradingPrecision::High)
                                   .OnlyDeclared()  // it is the baked table's edge length
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<BasicsSettings>) {
  using S = BasicsSettings;
  // Renaming a member does not change its string, so the described name can stay stable while the
  // code changes. A member without a line here is absent from the description.
  static const TypeInfo type = StructBuilder<S>("Quillon.BasicsSettings")
                                   .Field("shadows", &S::shadows)
                                   .Field("midtones", &S::midtones)
                                   .Field("highlights", &S::highlights)
                                   .Field("shadowspower", &S::shadowspower)
                                   .Field("midtonespower", &S::midtonespower)
                                   .Field("highlightspower", &S::highlightspower)
                                   .Field("temperatureShift", &S::temperatureShift)
                                   .Field("tint", &S::tint)
                                   .Field("hue", &S::hue)
                                   .Field("saturation", &S::saturation)
                                   .Field("vibrance", &S::vibrance)
                                   .Field("value", &S::value)
                                   .Field("contrast", &S::contrast)
                                   .Field("gain", &S::gain)
                                   .Field("gamma", &S::gamma)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<ChannelMixerSettings>) {
  using S = ChannelMixerSettings;
  // C++ runs the initialiser of a local static once, even when several threads make the first call
  // together.
  static const TypeInfo type = StructBuilder<S>("Quillon.ChannelMixerSettings")
                                   .Field("currentChannel", &S::currentChannel)
                                   .Field("channels", &S::channels)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<CurvesSettings>) {
  using S = CurvesSettings;
  // These four names match the channels of the curve texture that Grade samples, where master is
  // the fourth.
  static const TypeInfo type = StructBuilder<S>("Quillon.CurvesSettings")
                                   .Field("master", &S::master)
                                   .Field("red", &S::red)
                                   .Field("green", &S::green)
                                   .Field("blue", &S::blue)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<ColorGradingSettings>) {
  using S = ColorGradingSettings;
  // The description covers the groups as single fields; their inner members are listed by the
  // overloads for the group types above.
  static const TypeInfo type = StructBuilder<S>("Quillon.ColorGradingSettings")
                                   .Field("enabled", &S::enabled)
                                   .Field("precision", &S::precision)
                                   .Field("basics", &S::basics)
                                   .Field("channelMixer", &S::channelMixer)
                                   .Field("curves", &S::curves)
                                   .Field("showDebug", &S::showDebug)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<LUTSettings>) {
  using S = LUTSettings;
  // The user table is described apart from the grading settings, with its own enabled field, just
  // as the image pass has a separate keyword for it.
  static const TypeInfo type = StructBuilder<S>("Quillon.LUTSettings")
                                   .Field("enabled", &S::enabled)
                                   .Field("texture", &S::texture)
                                   .Field("contribution", &S::contribution)
                                   .Build();
  return type;
}

}  // namespace quillon
