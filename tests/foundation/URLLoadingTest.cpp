#include "platform/foundation/URLLoading.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/foundation/URLs.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TemporaryFolder.h"

namespace clipwave {
namespace {
using namespace ::testing;
using namespace testing;
using namespace std::string_literals;

constexpr const char* kNoURL = "-1000 The address is not a valid URL.";
constexpr const char* kLost = "-1005 broke the connection off.";
constexpr const char* kUnclear = "-1011 gave an answer that cannot be understood.";

// What an error of such a code and such an end of its sentence reads as.
std::string ofServer(std::string error) {
  return error.insert(error.find(' ') + 1, "The server \u201c127.0.0.1\u201d ");
}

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
  std::string answering(auto answer) {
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
  void runOn(int turns) {
    while (turns-- > 0) loop_->runOnce(Seconds(0.01));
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

TEST_F(URLLoadingTest, WhatAServerSendsIsLoadedWithTheCharsetThatItNames) {
  const std::string type = "text/xml;x=\"a;charset=no\"; Charset = \"ISO-8859-1\" ; y=z";
  const auto data = load(answering(httpResponse(200, "<rss/>", {"Content-Type: " + type})));
  ASSERT_TRUE(data) << data.error().localizedDescription;
  EXPECT_EQ(data->bytes + data->charset, "<rss/>ISO-8859-1");
  EXPECT_EQ(server_.requests().back().header("User-Agent"), "Clipwave");
}

TEST_F(URLLoadingTest, RedirectsAreFollowedWithinTheWebAndNotForEver) {
  EXPECT_EQ(textAt(answering(httpRedirect("/a"))), ofServer("-1007 redirects too often."));
  for (const char* elsewhere : {"file:///etc/passwd", "ftp://127.0.0.1/x", "data:,x"})
    EXPECT_EQ(textAt(answering(httpRedirect(elsewhere))),
              ofServer("-1010 redirects to an address that is neither http nor https."))
        << elsewhere;
  EXPECT_THAT(textAt(answering(httpRedirect("http://[x"))), StartsWith("-1011 "));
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
  const std::string unpacked = std::string(2000, 'x') + "<rss/>", packed = gzipped(unpacked);
  const std::string gzip = "Content-Encoding: gzip";
  std::string spoilt = packed;
  spoilt[packed.size() - 8] ^= 1;
  const std::tuple<const char*, std::string, const char*> kErrors[] = {
      {"nothing at all", "", kLost},
      {"half a body", httpResponse(200, "half", {"Content-Length: 8"}), kLost},
      {"half a chunk", httpResponse(200, "8\r\nhalf", {"Transfer-Encoding: chunked"}), kLost},
      {"half of what was packed", httpResponse(200, packed.substr(0, packed.size() / 2), {gzip}), kUnclear},
      {"a wrong check-sum", httpResponse(200, spoilt, {gzip}), kUnclear},
      {"no known compression", httpResponse(200, "x", {"Content-Encoding: br"}), kUnclear},
      {"another protocol", "SSH-2.0-x\r\n", kUnclear},
      {"nothing", httpResponse(204, ""), "-1011 answered 204 No Content."},
      {"a part", httpResponse(206, "<rss/>"), "-1011 answered 206 Partial Content."},
      {"a redirect to nowhere", httpResponse(302, ""), "-1011 answered 302 Found."},
      {"a status of no name", httpResponse(599, "<rss/>"), "-1011 answered 599."},
  };
  for (const auto& [what, answer, error] : kErrors)
    EXPECT_EQ(textAt(answering(answer)), ofServer(error)) << what;
  const std::pair<std::string, std::string> kBodies[] = {
      {httpResponse(200, packed, {"Content-Encoding: identity, X-GZIP"}), unpacked},
      {httpResponse(200, "\xB3\x29\x2A\x2E\xD6\xB7\x03\0"s, {"Content-Encoding: deflate"}), "<rss/>"},
      {httpResponse(200, packed + packed, {gzip}), unpacked + unpacked},
      {httpResponse(200, "", {gzip}), ""},
      {"HTTP/1.0 200 OK\r\n\r\nuntil the end", "until the end"},
  };
  // What the redirect says of its own body does not count for the next one.
  server_.answer("/b", httpResponse(302, "another's", {"Location: /a", "Content-Encoding: br"}));
  for (const auto& [answer, body] : kBodies) {
    answering(answer);
    EXPECT_EQ(textAt(server_.url("/b")), body) << answer;
  }
}

TEST_F(URLLoadingTest, NoServerFillsTheMemory) {
  options_.mostBytes = std::int64_t{1} << 20;
  const std::string tooLarge = "-1103 The data from \u201c127.0.0.1\u201d are larger than 1 MiB.";
  const std::string bomb = gzipped(std::string(4 << 20, '\0'));
  EXPECT_EQ(textAt(answering(httpResponse(200, bomb, {"Content-Encoding: gzip"}))), tooLarge);
  EXPECT_EQ(textAt(answering(httpResponse(200, std::string(1 << 20, 'x')))).size(), std::size_t{1} << 20);
  const std::string head = "HTTP/1.1 200 OK\r\n", much(4096, 'x');
  const std::tuple<std::string, std::string, std::string> kEndless[] = {
      {head + "\r\n", much, tooLarge},
      {head, much, "-1011 "},
      {"", "HTTP/1.1 100 Continue\r\n\r\n", "-1011 "},
  };
  for (const auto& [first, then, error] : kEndless) {
    const auto url = answering([first = first, then = then](LoopbackConnection& connection) {
      for (bool goesOn = connection.send(first); goesOn;) goesOn = connection.send(then);
    });
    EXPECT_THAT(textAt(url), StartsWith(error)) << first << then;
  }
}

TEST_F(URLLoadingTest, ALoadEndsWithItsTime) {
  const auto drips = [](LoopbackConnection& connection) {
    for (bool goesOn = connection.send("HTTP/1.1 200 OK\r\n\r\n"); goesOn;)
      goesOn = connection.send("x") && connection.pause(Seconds(0.05));
  };
  const auto redirectsSlowly = [](LoopbackConnection& connection) {
    connection.pause(Seconds(0.15));
    connection.send(httpRedirect("/a"));
  };
  for (const auto& answer : {LoopbackServer::Answer(drips), LoopbackServer::Answer(redirectsSlowly)}) {
    const Seconds start = clock_.uptime();
    EXPECT_THAT(textAt(answering(answer), Seconds(0.3)), StartsWith("-1001 "));
    EXPECT_LT(clock_.uptime() - start, Seconds(2));
  }
  EXPECT_THAT(textAt(server_.url("/a"), Seconds(0)), StartsWith("-1001 ")) << "no time is not for ever";
  options_.backgroundTimeout = Seconds(0.1);
  urls_.reset();
  const auto observation = urls().loadInBackground(answering(drips), client_);
  runUntilTold();
  EXPECT_THAT(client_.calls, ElementsAre(ofServer("failed: did not send everything in time.")));
}

TEST_F(URLLoadingTest, AnAddressThatCannotBeLoadedIsAnError) {
  for (const char* url : {"feed", "http:", "http:80/x", "http:///x", "http://127.0.0.1:99999/"})
    EXPECT_EQ(textAt(url), kNoURL) << url;
  for (const char* url : {"ftp://127.0.0.1/x", "feed://127.0.0.1/x"})
    EXPECT_THAT(textAt(url), StartsWith("-1002 Addresses that begin with ")) << url;
}

TEST_F(URLLoadingTest, AFileURLReadsARegularFileAndNothingElse) {
  options_.mostBytes = 10;
  const std::string path = folder_.write("100% a b?#.xml", "<rss/>"), file = fileURLWithPath(path);
  ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  folder_.write("large", "12345678901");
  const std::string folder = fileURLWithPath(folder_.path()), quoted = "\u201c" + folder_.path();
  const std::pair<std::string, std::string> kTexts[] = {
      {file, "<rss/>"},
      {"FILE://LocalHost" + file.substr(7) + "?q#f", "<rss/>"},
      {folder + "/none", "-1100 " + quoted + "/none\u201d could not be read: it does not exist."},
      {folder, "-1101 " + quoted + "\u201d could not be read: it is a folder."},
      {folder + "/large", "-1103 The data from " + quoted + "/large\u201d are larger than 10 bytes."},
      {folder + "/fifo", "-1002 " + quoted + "/fifo\u201d is not a file that can be loaded."},
      {file + "%00", kNoURL},
      {"file://elsewhere.example/etc/passwd", kNoURL},
  };
  for (const auto& [url, text] : kTexts) EXPECT_EQ(textAt(url), text);
  EXPECT_THAT(textAt("file:///proc/self/status"), StartsWith("-1103 ")) << "a size that is not told";
}

TEST_F(URLLoadingTest, ABackgroundLoadTellsItsClientOnceAndFromTheLoop) {
  options_.mostBytes = 100;
  server_.answer("/good", httpResponse(200, "x"));
  server_.answer("/large", httpResponse(200, std::string(101, 'x')));
  const std::string file = fileURLWithPath(folder_.write("a", "x"));
  std::vector<Observation> observations;
  for (const std::string& url :
       {server_.url("/good"), server_.url("/none"), server_.url("/large"), file, "no url"s})
    observations.push_back(urls().loadInBackground(url, client_));
  observations.push_back(urls().loadDataInBackground(
      server_.url("/good"), [this](const auto& data) { client_.calls.push_back("data " + data->bytes); }));
  EXPECT_THAT(client_.calls, IsEmpty());
  runUntilTold(observations.size());
  runOn(5);
  EXPECT_THAT(client_.calls,
              UnorderedElementsAre("finished " + server_.url("/good"), "finished " + file, "data x",
                                   ofServer("failed: answered 404 Not Found."),
                                   "failed: The data from \u201c127.0.0.1\u201d are larger than 100 bytes.",
                                   "failed: The address is not a valid URL."));
}

TEST_F(URLLoadingTest, WhatIsDroppedOrLosesItsLoaderIsNotHeardOfAgain) {
  const std::string url = answering(httpResponse(200, "x")), file = fileURLWithPath(folder_.write("a", "x"));
  server_.answer("/half", [](LoopbackConnection& connection) {
    connection.send("HTTP/1.1 200 OK\r\n\r\n");
    connection.pause(Seconds(20));
  });
  for (const bool losesLoader : {false, true}) {
    for (const std::string& telling : {url, file}) {
      client_.calls.clear();
      std::vector<Observation> observations;
      for (int i = 0; i < 2; ++i)
        observations.push_back(urls().loadInBackground(server_.url("/half"), client_));
      runOn(5);
      observations.pop_back();
      for (const std::string& each : {telling, url, file})
        observations.push_back(urls().loadInBackground(each, client_));
      urls().loadInBackground(telling, client_).cancel();  // before it began
      // The first one to tell ends the others, as well as its own load.
      client_.inside = [&] { losesLoader ? urls_.reset() : observations.clear(); };
      runUntilTold();
      runOn(5);
      EXPECT_EQ(client_.calls.size(), 1U);
    }
  }
}

}  // namespace
}  // namespace clipwave
