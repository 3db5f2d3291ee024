#include "net/sockets/IPTool.h"

#include <gtest/gtest.h>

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
  for (const Case& c : {Case{"http://game.example.com:8080/path/x", "game.example.com"},
                        Case{"10.1.2.3:9000", "10.1.2.3"}, Case{"localhost", ""}, Case{"", std::nullopt}})
    EXPECT_EQ(IPTool::GetDomain(c.input), c.expected) << c.input;
}

TEST(IPTool, ResolvesNamesAndOwnAddresses) {
  testing::NetLogCapture log;
  // The system's first address for the name: a host file that also lists "::1 localhost" may put it first.
  const std::optional<std::string> loopback = IPTool::Domain2IP("localhost");
  ASSERT_TRUE(loopback);
  EXPECT_TRUE(*loopback == "127.0.0.1" || *loopback == "::1") << *loopback;
  EXPECT_EQ(IPTool::Domain2IP("::1"), "::1");
  EXPECT_FALSE(IPTool::Domain2IP("no-such-host.invalid"));
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "no-such-host.invalid"));
  const auto all = IPTool::GetAllIPAddress();
  ASSERT_TRUE(all);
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
  for (const Case& c : {Case{"/geo/中国/北京/gbk", true}, Case{"/geo/中国/香港/gbk", false},
                        Case{"/geo/中国/上海/utf-8", true}, Case{"/geo/中国/澳门/utf-8", false},
                        Case{"/geo/日本/东京/utf-8", false}, Case{"/status/500", false}}) {
    IPTool::ipUrl = peer.Url(std::string(c.path) + "/ipquery?ip=");
    EXPECT_EQ(IPTool::LocalIPIsChinaInland(), c.inland) << c.path;
  }
  IPTool::ipUrl = peer.Url("/geo/中国/北京/gbk/ipquery?ip=");
  EXPECT_EQ(IPTool::getIpData(), R"({"province":"中国","city":"北京"};)");
  IPTool::ipUrl = peer.Url("/status/404/ipquery?ip=");
  EXPECT_FALSE(IPTool::getIpData());
}

TEST(HttpGet, ReportsStatusCharsetAndTimeOut) {
  testing::PythonPeer peer{"http_peer.py"};
  EXPECT_EQ(HttpGet(peer.Url("/status/204"), 3000).status, 204);
  const HttpResponse geo = HttpGet(peer.Url("/geo/a/b/gbk"), 3000);
  EXPECT_EQ(geo.charset, "GBK");
  EXPECT_THROW(HttpGet(peer.Url("/slow/800"), 100), HttpError);
}

}  // namespace
}  // namespace quillon
