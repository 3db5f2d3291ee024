/*
 * Checks the address helpers: mapping IPv4 text to IPv6, finding the host in a URL, name lookup
 * and the question whether the own address lies in inland China. The two text searches are
 * compared with Python's re on many inputs, some tens of thousands of characters long, so python3
 * must be on the path. The HTTP tests talk to a local Python peer whose paths choose the answer.
 * Warnings are read from a log capture that each IPTool test needing them creates before its
 * calls.
 */
#include "net/sockets/IPTool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "net/sockets/HttpGet.h"
#include "support/NetLogCapture.h"
#include "support/PythonPeer.h"

namespace quillon {
namespace {

TEST(IPTool, MapsIPv4TextToItsIPv6Form) {
  testing::NetLogCapture log;
  struct Case {
    const char* input;
    const char* expected;
  };
  for (const Case& c :
       {Case{"192.168.1.7", "::ffff:192.168.1.7"}, Case{"127.0.0.1", "::ffff:127.0.0.1"},
        Case{"game.example.com", "game.example.com"}, Case{"::1", "::1"}, Case{"999.1.1.1", "999.1.1.1"}})
    EXPECT_EQ(IPTool::TryResovleIpv6(c.input), c.expected) << c.input;
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "Failed to convert ipv6: 999.1.1.1, "));
}

TEST(IPTool, FindsTheHostPartOfAUrl) {
  struct Case {
    const char* input;
    std::optional<std::string> expected;
  };
  // A text without a host gives an empty string, while an empty text gives no value at all.
  for (const Case& c : {Case{"http://game.example.com:8080/path/x", "game.example.com"},
                        Case{"10.1.2.3:9000", "10.1.2.3"}, Case{"localhost", ""}, Case{"", std::nullopt}})
    EXPECT_EQ(IPTool::GetDomain(c.input), c.expected) << c.input;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // The bytes are taken as unsigned: E4 gives the digits at 14 and 4, where a signed char would
  // shift to a negative index.
  for (const unsigned char c : bytes) hex.append({kDigits[c >> 4], kDigits[c & 15]});
  return hex;
}

/// What Python's re makes of each text with the two patterns of the address helpers, one line a text:
/// the hex of the host pattern's first match ("-" for none), a blank, and 1 or 0 for the IPv4 shape.
std::vector<std::string> PythonAnswers(const std::vector<std::string>& texts) {
  const std::string file = ::testing::TempDir() + "ip-tool-texts.txt";
  {
    // The block closes the stream, and so flushes the file, before Python opens it. Hex keeps a
    // text with a line break in it on one line, so that answers and texts stay paired.
    std::ofstream out(file);
    for (const std::string& text : texts) out << Hex(text) << "\n";
  }
  // The script is passed to the shell inside double quotes, so it uses single quotes only; there
  // the shell leaves backslashes before a dot or a d as they are. re.ASCII limits digits to 0-9,
  // without which the full-width digits among the texts would match.
  const std::string script =
      "import re,sys\n"
      "for line in open(sys.argv[1]):\n"
      "  s = bytes.fromhex(line.strip()).decode('utf-8')\n"
      "  m = re.search(r'[^:/]+\\.[^:/]+', s)\n"
      "  shape = re.search(r'\\d+\\.\\d+\\.\\d+\\.\\d+', s, re.ASCII)\n"
      "  print((m.group(0).encode('utf-8').hex() or '-') if m else '-', 1 if shape else 0)\n";
  const std::string command = "python3 -c \"" + script + "\" " + file;
  FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::vector<std::string> answers;
  // EXPECT lets the function run on, and ASSERT cannot be used in one that returns a value, so the
  // null pipe needs its own way out.
  if (pipe == nullptr) return answers;
  std::array<char, 1 << 16> buffer;
  std::string out;
  // The output is read to its end before pclose, which waits for Python to exit; a child blocked
  // on a full pipe would not get there.
  for (size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    out.append(buffer.data(), read);
  EXPECT_EQ(::pclose(pipe), 0) << out;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) answers.push_back(line);
  return answers;
}

// Texts of any length, from scripts or a server list, are searched without recursion, with the results
// of the patterns themselves: the host pattern "[^:/]+\.[^:/]+" and the shape "\d+\.\d+\.\d+\.\d+".
TEST(IPTool, SearchesTextsOfAnyLengthAsThePatternsDo) {
  testing::NetLogCapture log;
  // Long enough that a search recursing once per character would go tens of thousands of calls
  // deep.
  const std::string longRun(40000, 'a');
  std::vector<std::string> texts = {"http://game.example.com:8080/path/x",
                                    "https://a.b",
                                    "ftp://user:pw@files.example.org/x.zip",
                                    "10.1.2.3:9000",
                                    "[::1]:80",
                                    "localhost",
                                    ".com",
                                    "com.",
                                    "a.",
                                    ".a",
                                    "..",
                                    "...",
                                    "a..b",
                                    "/a.b/",
                                    ":.:",
                                    "a.b:c.d",
                                    "://x.y",
                                    "x/y.z",
                                    "path/only",
                                    "http://例子.测试:80/路径",
                                    "a\n.b",
                                    "tab\t.x",
                                    "1.2.3.4",
                                    "1.2.3",
                                    "a1.2.3.4b",
                                    "1..2.3.4",
                                    "1.2.3..4",
                                    "1.2.3.4.5",
                                    "01.002.3.",
                                    "v1.2.3.4:5",
                                    "１.２.３.４",
                                    "999.1.1.1",
                                    "1.2.3.x4",
                                    "1.2.3. 4",
                                    longRun + ".b",
                                    "x." + longRun,
                                    std::string(30000, '.'),
                                    "http://" + longRun + ".z/" + longRun,
                                    "a:" + std::string(3000, 'b') + "/c.d",
                                    [] {
                                      std::string dots;
                                      // The shape matches within the first few characters, while
                                      // the host match runs over the whole text of 40000.
                                      for (int i = 0; i < 20000; ++i) dots += "1.";
                                      return dots;
                                    }(),
                                    [] {
                                      std::string near;
                                      // Each repeat gets as far as the third number and its dot,
                                      // then meets another dot where the fourth number should
                                      // begin. The search comes close 15000 times and must still
                                      // say no.
                                      for (int i = 0; i < 15000; ++i) near += "1.2.3..";
                                      return near;
                                    }()};
  const std::vector<std::string> answers = PythonAnswers(texts);
  // A failure here ends the test, which keeps answers[i] within range in the loop.
  ASSERT_EQ(answers.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    SCOPED_TRACE(text.size() > 80 ? text.substr(0, 40) + "... (" + std::to_string(text.size()) + ")" : text);
    const std::string host = IPTool::GetDomain(text).value_or("(null)");
    // The shape shows as a mapped address, or as the warning of a text that has it but is no address.
    const size_t linesBefore = log.Lines().size();
    // The order matters: the left side makes the call that may log, and the right side then counts
    // the lines. A text that was mapped differs from its input, so the count is needed only for
    // one that came back unchanged.
    const bool shaped = IPTool::TryResovleIpv6(text) != text || log.Lines().size() > linesBefore;
    // Builds the line Python would print. An empty host becomes "-", its sign for no match.
    EXPECT_EQ((host.empty() ? "-" : Hex(host)) + " " + (shaped ? "1" : "0"), answers[i]);
  }
  // A long stretch without a dot has no host, which Python's search takes quadratic time to say.
  EXPECT_EQ(IPTool::GetDomain(longRun), "");
  // The first long run has no dot before its slash, so the search must give it up whole and take
  // the host from the run after it.
  EXPECT_EQ(IPTool::GetDomain("http://" + longRun + "/" + longRun + ".z"), longRun + ".z");
  EXPECT_EQ(IPTool::TryResovleIpv6(longRun), longRun);
}

TEST(IPTool, ResolvesNamesAndOwnAddresses) {
  testing::NetLogCapture log;
  // The system's first address for the name: a host file that also lists "::1 localhost" may put it first.
  const std::optional<std::string> loopback = IPTool::Domain2IP("localhost");
  ASSERT_TRUE(loopback);
  // Either loopback form is right, as the order is the system's choice.
  EXPECT_TRUE(*loopback == "127.0.0.1" || *loopback == "::1") << *loopback;
  // Text that is already an address comes back as it is.
  EXPECT_EQ(IPTool::Domain2IP("::1"), "::1");
  // The top-level name "invalid" is reserved and never registered, so the lookup fails on a
  // normally configured system.
  EXPECT_FALSE(IPTool::Domain2IP("no-such-host.invalid"));
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "no-such-host.invalid"));
  const auto all = IPTool::GetAllIPAddress();
  ASSERT_TRUE(all);
  // The list ends with a separator too, so code that splits it at each semicolon gets an empty
  // last part.
  EXPECT_EQ(all->back(), ';');
  const auto local = IPTool::GetLocalIPAddress();
  ASSERT_TRUE(local);
  EXPECT_EQ(all->find(*local), 0u);  // the first IPv4 address comes first here
}

TEST(IPTool, AsksTheGeolocationServiceInEitherEncoding) {
  testing::NetLogCapture log;
  testing::PythonPeer peer{"http_peer.py"};
  struct Case {
    const char* path;
    bool inland;
  };
  // The path gives country, city and encoding. Hong Kong and Macau count as not inland although
  // the country matches, so the city decides as well. A server error counts as not inland.
  for (const Case& c : {Case{"/geo/中国/北京/gbk", true}, Case{"/geo/中国/香港/gbk", false},
                        Case{"/geo/中国/上海/utf-8", true}, Case{"/geo/中国/澳门/utf-8", false},
                        Case{"/geo/日本/东京/utf-8", false}, Case{"/status/500", false}}) {
    // ipUrl is static and keeps its value between calls, so each check sets the address it needs
    // first.
    IPTool::ipUrl = peer.Url(std::string(c.path) + "/ipquery?ip=");
    EXPECT_EQ(IPTool::LocalIPIsChinaInland(), c.inland) << c.path;
  }
  IPTool::ipUrl = peer.Url("/geo/中国/北京/gbk/ipquery?ip=");
  // The peer answers in GBK here, and the text comes back as the UTF-8 of this source, with the
  // semicolon after the object kept.
  EXPECT_EQ(IPTool::getIpData(), R"({"province":"中国","city":"北京"};)");
  IPTool::ipUrl = peer.Url("/status/404/ipquery?ip=");
  // An error status gives no value, not an empty text.
  EXPECT_FALSE(IPTool::getIpData());
}

TEST(HttpGet, ReportsStatusCharsetAndTimeOut) {
  testing::PythonPeer peer{"http_peer.py"};
  // A status without a body is still a normal response and does not throw.
  EXPECT_EQ(HttpGet(peer.Url("/status/204"), 3000).status, 204);
  const HttpResponse geo = HttpGet(peer.Url("/geo/a/b/gbk"), 3000);
  EXPECT_EQ(geo.charset, "GBK");
  // The limit of 100 is well below the 800 in the path, so the call ends with an error instead of
  // a response.
  EXPECT_THROW(HttpGet(peer.Url("/slow/800"), 100), HttpError);
}

}  // namespace
}  // namespace quillon
