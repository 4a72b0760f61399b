#include "platform/foundation/URLLoading.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/foundation/URLs.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TLSServer.h"
#include "tests/support/TemporaryFolder.h"

namespace clipwave {
namespace {
using namespace ::testing;
using namespace testing;
using namespace std::string_literals;

constexpr std::string_view kHost = "The server \u201c127.0.0.1\u201d ";

// Notes what it is told, and then does what the test wants done inside the call.
class Client final : public URLLoadClient {
 public:
  void URLResourceDidFinishLoading(std::string_view url) override { note("finished " + std::string(url)); }
  void URLResourceDidFailLoadingWithReason(std::string_view, std::string_view reason) override {
    note("failed: " + std::string(reason));
  }
  std::vector<std::string> calls;
  std::function<void()> inside;

 private:
  void note(std::string call) {
    calls.push_back(std::move(call));
    if (inside) inside();
  }
};

class URLLoadingTest : public Test {
 protected:
  URLLoading& urls() {
    if (!urls_) urls_ = makeURLLoading(*loop_, *files_, options_);
    return *urls_;
  }
  Result<LoadedData> load(std::string_view url, Seconds timeout = Seconds(5)) {
    return urls().dataWithContentsOfURL(url, timeout);
  }
  // What the path's bytes, once loaded, read as: the body, or code and description of the error.
  std::string textAt(std::string_view url, Seconds timeout = Seconds(5)) {
    const auto data = load(url, timeout);
    if (data) return data->bytes;
    EXPECT_EQ(data.error().domain, NSURLErrorDomain);
    return std::to_string(data.error().code) + " " + data.error().localizedDescription;
  }
  std::string answering(std::string response) {
    server_.answer("/a", std::move(response));
    return server_.url("/a");
  }
  std::string answering(LoopbackServer::Answer answer) {
    server_.answer("/a", std::move(answer));
    return server_.url("/a");
  }
  std::string gzipped(std::string_view text) {
    const std::string file = folder_.write("packed", text);
    EXPECT_EQ(std::system(("gzip -f '" + file + "'").c_str()), 0);
    return readFile(file + ".gz");
  }
  void runUntilTold(std::size_t calls = 1) {
    for (int turns = 0; client_.calls.size() < calls && turns < 1000; ++turns) loop_->runOnce(Seconds(0.01));
  }

  TemporaryFolder folder_;
  LoopbackServer server_;
  SystemClock clock_;
  std::unique_ptr<RunLoop> loop_ = makeRunLoop(clock_);
  std::unique_ptr<FileManager> files_ = makeFileManager();
  URLLoadingOptions options_;
  Client client_;
  std::unique_ptr<URLLoading> urls_;
};

TEST_F(URLLoadingTest, TheFormOfAURLIsTold) {
  for (const char* text : {"http://a.example/x%20y?q=1&r#f", "file:///a", "x+y-1.0:z", "http://[::1]:80/"})
    EXPECT_TRUE(isURL(text)) << text;
  for (const char* text : {"", "feed", "http:", ":x", "1http://a", "ht_tp://a", "http://a b", "http://a/%2",
                           "http://a/%zz", "http://a/\u00e4", "http://a/\n", "http://a/<b>"})
    EXPECT_FALSE(isURL(text)) << text;
  EXPECT_EQ(fileURLWithPath("/a b/100% \u00fc#?.xml"), "file:///a%20b/100%25%20%C3%BC%23%3F.xml");
}

TEST_F(URLLoadingTest, WhatAServerSendsIsLoadedWithTheCharsetThatItNames) {
  const std::pair<const char*, const char*> kTypes[] = {
      {"text/xml", ""},
      {"text/xml; charset=utf-8", "utf-8"},
      {"text/xml;x=\"a;charset=no\"; Charset = \"ISO-8859-1\" ; y=z", "ISO-8859-1"},
      {"text/xml; mycharset=a; charset='KOI8-R'", "KOI8-R"},
      {"text/xml; charset", ""},
  };
  for (const auto& [type, charset] : kTypes) {
    const auto data = load(answering(httpResponse(200, "<rss/>", {std::string("Content-Type: ") + type})));
    ASSERT_TRUE(data) << data.error().localizedDescription;
    EXPECT_EQ(data->bytes, "<rss/>");
    EXPECT_EQ(data->charset, charset) << type;
  }
  server_.answer("/b", httpResponse(302, "<p>", {"Location: /c", "Content-Type: text/html; charset=old"}));
  server_.answer("/c", httpResponse(200, "c", {}));
  EXPECT_EQ(load(server_.url("/b"))->charset, "") << "that of the redirect is not the resource's";
}

TEST_F(URLLoadingTest, OnlyABlockingLoadAsksToPassAllCaches) {
  const std::string url = answering(httpResponse(200, "x"));
  EXPECT_TRUE(load(url));
  const auto observation = urls().loadInBackground(url, client_);
  runUntilTold();
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 2U);
  EXPECT_EQ(requests[0].header("Cache-Control") + "," + requests[0].header("Pragma"), "no-cache,no-cache");
  EXPECT_EQ(requests[1].header("Cache-Control") + "," + requests[1].header("Pragma"), ",");
  EXPECT_EQ(requests[1].header("User-Agent") + "," + requests[1].header("Accept-Encoding"),
            "Clipwave,gzip, deflate");
}

TEST_F(URLLoadingTest, RedirectsAreFollowedWithinTheWebAndNotForEver) {
  for (int step = 0; step < 10; ++step)
    server_.answer("/" + std::to_string(step), httpRedirect("/" + std::to_string(step + 1)));
  server_.answer("/10", httpResponse(200, "there"));
  EXPECT_EQ(textAt(server_.url("/0")), "there");
  EXPECT_EQ(textAt(answering(httpRedirect("/a"))), "-1007 " + std::string(kHost) + "redirects too often.");
  for (const char* elsewhere :
       {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1:1/", "data:,x"}) {
    EXPECT_EQ(textAt(answering(httpRedirect(elsewhere))),
              "-1010 " + std::string(kHost) + "redirects to an address that is neither http nor https.")
        << elsewhere;
  }
  for (const std::string& answer : {httpRedirect("http://[x"), httpRedirect("http://127.0.0.1:99999/")})
    EXPECT_THAT(textAt(answering(answer)), StartsWith("-1011 "));
  server_.answer("/b", httpRedirect("/a"));
  answering("no http");
  EXPECT_THAT(textAt(server_.url("/b")), StartsWith("-1011 ")) << "followed, but to no server of the web";
}

TEST_F(URLLoadingTest, APasswordIsNeitherShownNorHandedOn) {
  LoopbackServer other;
  other.answer("/b", httpResponse(500, ""));
  server_.answer("/a", httpRedirect("http://localhost:" + std::to_string(other.port()) + "/b"));
  const std::string url = "http://user:secret@127.0.0.1:" + std::to_string(server_.port()) + "/a";
  EXPECT_EQ(textAt(url), "-1011 The server \u201clocalhost\u201d answered 500 Internal Server Error.");
  EXPECT_THAT(server_.requests().at(0).header("Authorization"), StartsWith("Basic "));
  EXPECT_EQ(other.requests().at(0).header("Authorization"), "");
  EXPECT_THAT(textAt("http://user:secret@nonexistent.invalid/", Seconds(1)),
              AllOf(Not(HasSubstr("secret")), HasSubstr("nonexistent.invalid"),
                    AnyOf(StartsWith("-1003 "), StartsWith("-1001 "))));
}

TEST_F(URLLoadingTest, AnAnswerThatIsNoneIsAnErrorThatNamesTheServer) {
  const std::string packed = gzipped(std::string(2000, 'x') + "<rss/>");
  const std::string gzip = "Content-Encoding: gzip";
  std::string broken = packed;
  broken[broken.size() - 6] ^= 1;  // in its check sum
  const std::string half = packed.substr(0, packed.size() / 2);
  const std::tuple<const char*, std::string, const char*> kAnswers[] = {
      {"nothing at all", "", "-1005 broke the connection off."},
      {"half a head", "HTTP/1.1 200 OK\r\nContent-Le", "-1005 broke the connection off."},
      {"a promise", "HTTP/1.1 100 Continue\r\n\r\n", "-1005 broke the connection off."},
      {"half a body", httpResponse(200, "half", {"Content-Length: 8"}), "-1005 broke the connection off."},
      {"half a chunk", httpResponse(200, "8\r\nhalf", {"Transfer-Encoding: chunked"}),
       "-1005 broke the connection off."},
      {"no such page", httpResponse(404, "<rss/>"), "-1011 answered 404 Not Found."},
      {"nothing", httpResponse(204, ""), "-1011 answered 204 No Content."},
      {"a part", httpResponse(206, "<rss/>"), "-1011 answered 206 Partial Content."},
      {"a choice", httpResponse(300, "<rss/>"), "-1011 answered 300 Multiple Choices."},
      {"a redirect to nowhere", httpResponse(302, ""), "-1011 answered 302 Found."},
      {"a status of no name", httpResponse(599, "<rss/>"), "-1011 answered 599."},
      {"another protocol", "SSH-2.0-x\r\n", "-1011 gave an answer that cannot be understood."},
      {"no length", httpResponse(200, "x", {"Content-Length: many"}),
       "-1011 gave an answer that cannot be understood."},
      {"broken compression", httpResponse(200, broken, {gzip}),
       "-1011 gave an answer that cannot be understood."},
      {"no compression", httpResponse(200, "plain", {gzip}),
       "-1011 gave an answer that cannot be understood."},
      {"no known compression", httpResponse(200, "x", {"Content-Encoding: br"}),
       "-1011 gave an answer that cannot be understood."},
      {"a compression twice", httpResponse(200, packed, {gzip, gzip}),
       "-1011 gave an answer that cannot be understood."},
      {"half of what was packed", httpResponse(200, half, {gzip}),
       "-1011 gave an answer that cannot be understood."},
      {"less than was packed", httpResponse(200, half, {gzip, "Content-Length: 1000"}),
       "-1005 broke the connection off."},
  };
  for (const auto& [what, answer, error] : kAnswers) {
    std::string expected(error);
    expected.insert(expected.find(' ') + 1, kHost);
    EXPECT_EQ(textAt(answering(answer)), expected) << what;
  }
  for (const char* header :
       {"Content-Encoding: X-GZIP", "Content-Encoding: identity, gzip", "Transfer-Encoding: gzip"})
    EXPECT_EQ(textAt(answering(httpResponse(200, packed, {header}))), std::string(2000, 'x') + "<rss/>")
        << header;
  EXPECT_EQ(
      textAt(answering(httpResponse(200, "\xB3\x29\x2A\x2E\xD6\xB7\x03\0"s, {"Content-Encoding: deflate"}))),
      "<rss/>");
  EXPECT_EQ(textAt(answering(httpResponse(200, "", {gzip}))), "");
  EXPECT_EQ(textAt(answering(httpResponse(203, "ab and more", {"Content-Length: 2"}))), "ab");
  server_.answer("/b", httpResponse(302, "packed", {"Location: /a", gzip}));
  EXPECT_EQ(textAt(server_.url("/b")), "ab") << "what packs the redirect does not pack the resource";
  EXPECT_EQ(textAt(answering("HTTP/1.0 200 OK\r\n\r\nuntil the end")), "until the end");
}

TEST_F(URLLoadingTest, NoServerFillsTheMemory) {
  options_.mostBytes = std::int64_t{1} << 20;
  const std::string tooLarge = "-1103 The data from \u201c127.0.0.1\u201d are larger than 1 MiB.";
  EXPECT_EQ(
      textAt(answering(httpResponse(200, gzipped(std::string(4 << 20, '\0')), {"Content-Encoding: gzip"}))),
      tooLarge);
  const auto forEver = [](std::string head, std::string line) {
    return [head = std::move(head), line = std::move(line)](LoopbackConnection& connection) {
      for (bool goesOn = connection.send(head); goesOn;) goesOn = connection.send(line);
    };
  };
  EXPECT_EQ(textAt(answering(forEver("HTTP/1.1 200 OK\r\n\r\n", std::string(4096, 'x')))), tooLarge);
  EXPECT_EQ(load(answering(httpResponse(200, std::string(1 << 20, 'x'))))->bytes.size(),
            std::size_t{1} << 20);
  for (const std::string& line : {std::string("X: y\r\n"), std::string(4096, 'x')})
    EXPECT_THAT(textAt(answering(forEver("HTTP/1.1 200 OK\r\n", line))), StartsWith("-1011 ")) << line;
  EXPECT_THAT(textAt(answering(forEver("", "HTTP/1.1 100 Continue\r\n\r\n"))), StartsWith("-1011 "));
}

TEST_F(URLLoadingTest, ABlockingLoadEndsWithItsTime) {
  const std::string slowly = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
  const LoopbackServer::Answer kAnswers[] = {
      [](LoopbackConnection& connection) { connection.pause(Seconds(20)); },
      [&](LoopbackConnection& connection) {
        for (bool goesOn = connection.send(slowly); goesOn;)
          goesOn = connection.send("x") && connection.pause(Seconds(0.05));
      },
      [](LoopbackConnection& connection) {
        connection.pause(Seconds(0.15));
        connection.send(httpRedirect("/a"));
      },
  };
  for (const auto& answer : kAnswers) {
    server_.answer("/a", answer);
    const Seconds start = clock_.uptime();
    EXPECT_THAT(textAt(server_.url("/a"), Seconds(0.3)), StartsWith("-1001 "));
    EXPECT_LT(clock_.uptime() - start, Seconds(2));
  }
  EXPECT_THAT(textAt(server_.url("/a"), Seconds(0)), StartsWith("-1001 ")) << "no time is not for ever";
}

TEST_F(URLLoadingTest, WhereNobodyListensIsAnError) {
  const std::string deserted = LoopbackServer().url("/");
  EXPECT_EQ(textAt(deserted), "-1004 " + std::string(kHost) + "could not be reached.");
  for (const char* url :
       {"feed", "http:", "http:80/x", "http:///x", "http://127.0.0.1:99999/", "http://a b/"})
    EXPECT_EQ(textAt(url), "-1000 The address is not a valid URL.") << url;
  for (const char* url : {"ftp://127.0.0.1/x", "feed://127.0.0.1/x", "javascript:x"})
    EXPECT_THAT(textAt(url), StartsWith("-1002 Addresses that begin with ")) << url;
}

TEST_F(URLLoadingTest, OnlyACertificateOfTheTrustedOnesIsTaken) {
  const TLSServer tls(folder_);
  tls.answer("feed", "HTTP/1.0 200 OK\r\n\r\n<rss/>");
  EXPECT_EQ(textAt(tls.url("/feed")),
            "-1202 " + std::string(kHost) + "has a certificate that is not trusted.");
  options_.certificateAuthorities = tls.certificate();
  urls_.reset();
  EXPECT_EQ(textAt(tls.url("/feed")), "<rss/>");
  const auto observation = urls().loadInBackground(tls.url("/feed"), client_);
  runUntilTold();
  EXPECT_THAT(client_.calls, ElementsAre("finished " + tls.url("/feed")));
  options_.certificateAuthorities = folder_ / "none";
  urls_.reset();
  EXPECT_EQ(textAt(tls.url("/feed")), "-1200 The file of trusted certificates could not be read.");
}

TEST_F(URLLoadingTest, AFileURLReadsARegularFileAndNothingElse) {
  options_.mostBytes = 10;
  const std::string file = folder_.write("100% a b?#.xml", "<rss/>");
  EXPECT_EQ(textAt(fileURLWithPath(file)), "<rss/>");
  EXPECT_EQ(textAt("FILE://LocalHost" + fileURLWithPath(file).substr(7) + "?q#f"), "<rss/>");
  EXPECT_EQ(textAt("file:" + fileURLWithPath(file).substr(7)), "<rss/>");
  ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  folder_.write("large", "12345678901");
  const std::string quoted = "\u201c" + folder_.path();
  const std::pair<std::string, std::string> kErrors[] = {
      {fileURLWithPath(folder_ / "none"),
       "-1100 " + quoted + "/none\u201d could not be read: it does not exist."},
      {fileURLWithPath(folder_.path()), "-1101 " + quoted + "\u201d could not be read: it is a folder."},
      {fileURLWithPath(folder_ / "large"),
       "-1103 The data from " + quoted + "/large\u201d are larger than 10 bytes."},
      {fileURLWithPath(folder_ / "fifo"),
       "-1002 " + quoted + "/fifo\u201d is not a file that can be loaded."},
      {"file:///dev/zero", "-1002 \u201c/dev/zero\u201d is not a file that can be loaded."},
      {fileURLWithPath(file) + "%00", "-1000 The address is not a valid URL."},
      {"file://elsewhere.example/etc/passwd", "-1000 The address is not a valid URL."},
      {"file:etc", "-1000 The address is not a valid URL."},
  };
  for (const auto& [url, error] : kErrors) EXPECT_EQ(textAt(url), error);
  EXPECT_THAT(textAt("file:///proc/self/status"), StartsWith("-1103 "))
      << "a file that does not tell its size";
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    EXPECT_THAT(textAt(fileURLWithPath(file)), StartsWith("-1102 "));
  }
}

TEST_F(URLLoadingTest, ABackgroundLoadTellsItsClientOnceAndFromTheLoop) {
  options_.mostBytes = 100;
  server_.answer("/good", httpResponse(200, "x"));
  server_.answer("/large", httpResponse(200, std::string(101, 'x')));
  const std::string file = fileURLWithPath(folder_.write("a", "x"));
  const std::pair<std::string, std::string> kLoads[] = {
      {server_.url("/good"), "finished " + server_.url("/good")},
      {file, "finished " + file},
      {server_.url("/none"), "failed: " + std::string(kHost) + "answered 404 Not Found."},
      {server_.url("/large"), "failed: The data from \u201c127.0.0.1\u201d are larger than 100 bytes."},
      {"no url", "failed: The address is not a valid URL."},
      {"ftp://x/y", "failed: Addresses that begin with \u201cftp:\u201d cannot be loaded."},
      {file + "b", "failed: \u201c" + (folder_ / "ab") + "\u201d could not be read: it does not exist."},
  };
  std::vector<std::string> expected;
  std::vector<Observation> observations;
  for (const auto& [url, call] : kLoads) {
    observations.push_back(urls().loadInBackground(url, client_));
    expected.push_back(call);
  }
  EXPECT_THAT(client_.calls, IsEmpty());
  runUntilTold(expected.size());
  loop_->runOnce(Seconds(0.05));
  EXPECT_THAT(client_.calls, UnorderedElementsAreArray(expected));
}

TEST_F(URLLoadingTest, ABackgroundLoadTimesOutAlsoOnAClockThatIsTurnedByHand) {
  options_.backgroundTimeout = Seconds(0.1);
  const std::string slow = answering([](LoopbackConnection& connection) { connection.pause(Seconds(20)); });
  TestClock turned;
  for (Clock* clock : std::initializer_list<Clock*>{&clock_, &turned}) {
    client_.calls.clear();
    const auto loop = makeRunLoop(*clock);
    const auto loading = makeURLLoading(*loop, *files_, options_);
    const auto observation = loading->loadInBackground(slow, client_);
    const Seconds start = clock_.uptime();
    while (client_.calls.empty() && clock_.uptime() - start < Seconds(10)) loop->runOnce(Seconds(1));
    EXPECT_THAT(client_.calls,
                ElementsAre("failed: " + std::string(kHost) + "did not send everything in time."));
  }
}

TEST_F(URLLoadingTest, ADroppedLoadIsNotHeardOfAgain) {
  const std::string file = fileURLWithPath(folder_.write("a", "x"));
  const std::string url = answering(httpResponse(200, "x"));
  std::vector<Observation> observations;
  for (const std::string& each : {url, file, url, file})
    observations.push_back(urls().loadInBackground(each, client_));
  observations.erase(observations.begin(), observations.begin() + 2);  // before they began
  client_.inside = [&] { observations.clear(); };                      // the other one, as well as its own
  runUntilTold();
  for (int turn = 0; turn < 20; ++turn) loop_->runOnce(Seconds(0.01));
  EXPECT_EQ(client_.calls.size(), 1U);

  // Half way: the head has come.
  server_.answer("/b", [](LoopbackConnection& connection) {
    connection.send("HTTP/1.1 200 OK\r\n\r\n");
    connection.pause(Seconds(20));
  });
  auto halfWay = urls().loadInBackground(server_.url("/b"), client_);
  for (int turn = 0; turn < 20; ++turn) loop_->runOnce(Seconds(0.01));
  halfWay.cancel();
  for (int turn = 0; turn < 5; ++turn) loop_->runOnce(Seconds(0.01));
  EXPECT_EQ(client_.calls.size(), 1U);
}

TEST_F(URLLoadingTest, LoadsEndWithTheirLoaderAlsoInsideACall) {
  const std::string slow = answering([](LoopbackConnection& connection) { connection.pause(Seconds(20)); });
  server_.answer("/b", httpResponse(200, "x"));
  const std::string file = fileURLWithPath(folder_.write("a", "x"));
  for (const std::string& telling : {server_.url("/b"), file}) {
    client_.calls.clear();
    std::vector<Observation> observations;
    for (const std::string& url : {telling, slow, telling})
      observations.push_back(urls().loadInBackground(url, client_));
    client_.inside = [&] { urls_.reset(); };
    runUntilTold();
    for (int turn = 0; turn < 5; ++turn) loop_->runOnce(Seconds(0.01));
    EXPECT_EQ(client_.calls.size(), 1U);
  }
}

}  // namespace
}  // namespace clipwave
