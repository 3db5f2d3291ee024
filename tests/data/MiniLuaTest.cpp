#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/minilua/MiniLuaDump.h"
#include "data/minilua/MiniLuaReader.h"
#include "support/LogCapture.h"

namespace quillon::MiniLua {
namespace {

Data Read(std::string_view text) { return Parser(std::string(text), "test.lua").parse(); }

std::string ErrorOf(std::string_view text) {
  try {
    Parser(std::string(text), "").parse();
  } catch (const Error& error) {
    return error.TypeName() + ": " + error.Message();
  }
  return "no error";
}

Data Table(std::initializer_list<std::pair<Data, Data>> entries) {
  Data table(Type::Table);
  for (const auto& [key, value] : entries) table.Set(key, value);
  return table;
}

TEST(MiniLuaData, TableAccessAndKinds) {
  Data number(2.5);
  EXPECT_TRUE(number["missing"].isNil());
  EXPECT_EQ(number.Count(), 0u);
  number.setField("k", Data(true));
  ASSERT_TRUE(number.isTable());
  EXPECT_EQ(number.Count(), 1u);
  EXPECT_TRUE(number["k"].asBool());

  Data table(Type::Table);
  EXPECT_TRUE(table["a"].isNil());
  EXPECT_FALSE(table.ContainsKey(Data("a")));  // reading a missing key adds nothing
  table.Set(1, Data("one"));
  EXPECT_TRUE(table.ContainsKey(Data(1.0)));   // 1 and 1.0 are one number
  EXPECT_FALSE(table.ContainsKey(Data("1")));  // a string key never meets a number key
  Data shared = table;
  shared.Set(2, Data("two"));
  EXPECT_EQ(table.Count(), 2u);  // copies of a table share its entries
  table.remove(Data(1));
  EXPECT_EQ(shared.getKeys(), std::vector<Data>{Data(2)});

  EXPECT_FALSE(Data(0.5).asBool());
  EXPECT_TRUE(Data(-1.5).asBool());
  EXPECT_EQ(Data(-2.9).asInt(), -2);
  EXPECT_TRUE(Data(1.7) == 1);
  EXPECT_TRUE(Data(3) == std::string_view());  // only the text is compared against a string
  EXPECT_TRUE(Data(engine::Vector3(1, 2, 3)).ifTableIsArray());
  EXPECT_EQ(Data(engine::Vector3(1, 2, 3)).asVector4(), engine::Vector4(1, 2, 3, 0));
  EXPECT_EQ(Data::FromValue(Variant(int64_t{1} << 40)).asNumber(), 1099511627776.0);

  testing::LogCapture log;
  EXPECT_TRUE(Data::FromValue(Variant(MakeRef<Object>())).isNil());
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            std::vector<std::string>{"Unsupported value type System.Object"});
}

TEST(MiniLuaData, OrderAndEquality) {
  const Data table = Table({});
  EXPECT_LT(Data().CompareTo(Data(false)), 0);
  EXPECT_LT(Data(true).CompareTo(Data(-5)), 0);
  EXPECT_LT(Data(std::nan("")).CompareTo(Data(-1e300)), 0);
  EXPECT_EQ(Data(std::nan("")).CompareTo(Data(std::nan(""))), 0);
  EXPECT_LT(Data("apple").CompareTo(Data("Banana")), 0);  // without case first
  EXPECT_LT(Data("a").CompareTo(Data("A")), 0);           // then lower case first
  EXPECT_EQ(table.CompareTo(table), 0);
  EXPECT_EQ(table.CompareTo(Table({})), -1);  // two tables of one size are each below the other
  EXPECT_EQ(Table({}).CompareTo(table), -1);
  EXPECT_TRUE(table == table);
  EXPECT_FALSE(Table({}) == Table({}));
  EXPECT_TRUE(Data(std::nan("")).Equals(Data(std::nan(""))));
}

// Code can nest tables far deeper than the reader takes; dropping them must not take a stack frame a level,
// whether a table is held as a value or as a key. A subtree still held elsewhere outlives the drop whole.
TEST(MiniLuaData, TablesOfAnyDepthAreReleased) {
  constexpr int kDepth = 300000;
  // A chain of tables, each under its parent's key 1 or as its parent's key; `kept` takes the one at `keep`.
  const auto chain = [](Data& kept, int keep) {
    Data root(Type::Table);
    Data innermost = root;
    for (int level = 1; level < kDepth; ++level) {
      Data child(Type::Table);
      if (level % 2) {
        innermost.Set(1, child);
      } else {
        innermost.Set(child, Data(true));
      }
      if (level == keep) kept = child;
      innermost = child;
    }
    return root;
  };
  Data kept;
  chain(kept, 0);  // dropped whole

  Data root = chain(kept, kDepth / 2);
  root = Data();
  int levels = 1;
  for (Data node = kept; node.Count() == 1; ++levels) {
    const Data::Entry& entry = *node.begin();
    node = entry.first.isTable() ? entry.first : entry.second;
  }
  EXPECT_EQ(levels, kDepth - kDepth / 2);
}

TEST(MiniLuaDump, LayoutAndKeyOrder) {
  const Data array = Table({{Data(1), Data(10)}, {Data(2), Data(20)}});
  EXPECT_EQ(Dump::easyDump(array, 0, "0.######"), "{10, 20, }");
  EXPECT_EQ(Dump::easyDump(array, 1, "0.######"), "{\n\t10, \n\t20, \n}");
  EXPECT_EQ(Dump::easyDump(Table({{Data(2), Data("b")}, {Data(1), Data("a")}}), 0), R"({"a", "b", })");
  EXPECT_EQ(Dump::easyDump(Table({{Data(1), Data(1)}, {Data(3), Data(3)}}), 0), "{[1] = 1, [3] = 3, }");
  EXPECT_EQ(Dump::easyDump(Table({}), 5), "{}");

  const Data mixed = Table({{Data("b"), Data(1)},
                            {Data(2), Data(2)},
                            {Data("A"), Data(3)},
                            {Data(true), Data(4)},
                            {Data(-1), Data(5)},
                            {Data(false), Data(6)}});
  EXPECT_EQ(Dump::easyDump(mixed, 0),
            R"({[false] = 6, [true] = 4, [-1] = 5, [2] = 2, ["A"] = 3, ["b"] = 1, })");
  const Data nested = Table({{Data("t"), Table({{Data(1), Data(0.125)}})}, {Data("n"), Data()}});
  EXPECT_EQ(Dump::easyDump(nested, 1), "{\n\t[\"n\"] = nil, \n\t[\"t\"] = {0.125, }, \n}");
  EXPECT_EQ(Dump::easyDump(Data(0.1 + 0.2), 0), "0.30000000000000004");
  EXPECT_EQ(Dump::easyDump(Data(0.1 + 0.2), 0, "0.00#"), "0.30");

  const char raw[] =
      "q\" b\\ n\n nul\0 nul\0"
      "1 bell\a";
  EXPECT_EQ(Dump::easyDump(Data(std::string_view(raw, sizeof(raw) - 1)), 0),
            R"("q\" b\\ n\n nul\0 nul\0001 bell\a")");
}

TEST(MiniLuaDump, RefusesWhatLuaCannotRead) {
  Data cycle(Type::Table);
  cycle.Set(1, cycle);
  EXPECT_THROW(Dump::easyDump(cycle, 0), InvalidOperationError);
  cycle.remove(Data(1));  // lets the table go
  EXPECT_THROW(Dump::easyDump(Data(INFINITY), 0), ArgumentError);

  Dump module(0);
  module.dumpModule(Table({{Data("speed"), Data(2)}, {Data("name"), Data("x")}}));
  EXPECT_EQ(module.ToString(), "speed = 2\n\nname = \"x\"\n\n");
  EXPECT_THROW(Dump(0).dumpModule(Table({{Data("end"), Data(1)}})), ArgumentError);
  EXPECT_THROW(Dump(0).dumpModule(Table({{Data(1), Data(1)}})), ArgumentError);
}

TEST(MiniLuaReader, StatementsAndValues) {
  const Data root =
      Read("a = 1\nb = 'x'\nlocal c = {1, 2, k = true, [10] = nil,}\nf(g(1), (2)) ; d = _array{3}");
  EXPECT_EQ(root.Count(), 4u);
  EXPECT_TRUE(root["a"] == Data(1));
  EXPECT_EQ(root["b"].asString(), "x");
  const Data c = root["c"];
  EXPECT_EQ(c.Count(), 4u);
  EXPECT_EQ(c[1].asInt(), 1);
  EXPECT_EQ(c[2].asInt(), 2);
  EXPECT_TRUE(c["k"].asBool());
  EXPECT_TRUE(c.ContainsKey(Data(10)) && c[10].isNil());
  EXPECT_EQ(root["d"][1].asInt(), 3);

  const std::pair<const char*, double> numbers[] = {
      {"0x1F", 31}, {"1e2", 100}, {"1e+2", 100},  {"2.5", 2.5},
      {"-3", -3},   {"1.0", 1},   {"-0x10", -16}, {"4294967296", 4294967296.0},
      {"7L", 7},    {"x", NAN},
  };
  for (const auto& [text, value] : numbers) {
    const Data read = Read(std::string("v = ") + text)["v"];
    if (std::isnan(value)) {
      EXPECT_EQ(read.asString(), "x");  // a bare name in value position is its text
    } else {
      EXPECT_EQ(read.asNumber(), value) << text;
    }
  }
  EXPECT_EQ(Read(R"(s = "\65\a\0\x41\q\
")")["s"]
                .asString(),
            std::string("A\a\0Aq\n", 6));
}

TEST(MiniLuaReader, ErrorsArePositioned) {
  const std::pair<const char*, const char*> cases[] = {
      {"a = 1 + 2", "InvalidToken: Invalid token: +  file ,  line 1, column 7"},
      {"a = 'open", "InvalidToken: String is not complete.  file ,  line 1, column 10"},
      {"a = - b", "InvalidToken: a sign must be followed by a digit  file ,  line 1, column 6"},
      {"a = {1; 2}",
       "InvalidExpresion: table: token Comma was expected, but Semicolon was given., file , line 1, column "
       "7"},
      {"return {}", "InvalidExpresion: Invalid token:Return, file , line 1, column 7"},
      {"1.5 = 2", "InvalidExpresion: Invalid token:Number, file , line 1, column 4"},
      {"a 1", "InvalidExpresion: Invalid token: Int, file , line 1, column 2"},
      {"f(1", "InvalidExpresion: Invalid function call, file , line 1, column 4"},
      {"a = }", "InvalidExpresion: Invalid token TableEnd, file , line 1, column 5"},
      {"a = (1",
       "InvalidExpresion: expression: token RightParen was expected, but None was given., file , "
       "line 1, column 7"},
      {"\n\nlocal 5",
       "InvalidExpresion: local: token Identifier was expected, but Int was given., file , "
       "line 3, column 8"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(ErrorOf(text), message) << text;
  EXPECT_NE(ErrorOf("a = " + std::string(600, '{')).find("nesting is deeper than 512 levels"),
            std::string::npos);

  // What was read before the error stays; parseTable logs the error instead of throwing.
  Parser parser("a = 1 b = {", "part.lua");
  EXPECT_THROW(parser.parse(), InvalidExpresion);
  EXPECT_TRUE(parser.RootTable()["a"] == Data(1));
  testing::LogCapture log;
  EXPECT_FALSE(Parser::parseTable("return {}").has_value());
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            std::vector<std::string>{"Invalid token:Return, file , line 1, column 7"});
  EXPECT_EQ(Parser::parseTable("x = 2")->operator[]("x").asInt(), 2);
}

TEST(MiniLuaDump, WrittenFilesReadBackHereAndInLua) {
  Data root(Type::Table);
  const char raw[] =
      "tab\t \"q\" \\ nul\0"
      "9 bell\a";
  root.setField("text", Data(std::string_view(raw, sizeof(raw) - 1)));
  root.setField("list", Data(engine::Vector3(1.5f, -2, 1e6f)));
  root.setField("flags", Table({{Data(true), Data("yes")}, {Data(7), Data(false)}, {Data("end"), Data(0)}}));
  const auto path = std::filesystem::temp_directory_path() / "quillon-minilua.lua";
  Dump::dumpToFile(path, root, 1, "0.####");

  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  ASSERT_TRUE(text.str().starts_with("return {"));
  EXPECT_NE(text.str().back(), '\n');

  // Our reader takes assignments, so the value is read back as one.
  const Data back = Read("v = " + text.str().substr(7))["v"];
  EXPECT_EQ(back["text"].asString(), root["text"].asString());
  EXPECT_EQ(back["list"].asVector3(), engine::Vector3(1.5f, -2, 1e6f));
  EXPECT_EQ(back["flags"][true].asString(), "yes");
  EXPECT_FALSE(back["flags"][7].asBool());
  EXPECT_TRUE(back["flags"].ContainsKey(Data("end")));

  const std::string command =
      "lua5.3 -e 't = dofile(\"" + path.string() +
      "\") io.write(#t.text, \" \", t.text:byte(15), t.text:sub(16, 16), \" \", "
      "t.list[3], \" \", t.flags[true], \" \", tostring(t.flags[7]), t.flags[\"end\"])'";
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[256];
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  std::filesystem::remove(path);
  EXPECT_EQ(output, "22 09 1000000 yes false0");
}

}  // namespace
}  // namespace quillon::MiniLua
