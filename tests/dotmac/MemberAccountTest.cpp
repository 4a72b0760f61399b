// What the account and its sessions make of the settings and of servers' answers.
#include <gmock/gmock.h>

#include <regex>

#include "tests/dotmac/MemberDisk.h"
#include "tests/support/LoopbackServer.h"

namespace clipwave {
namespace {
using namespace ::testing;
using namespace testing;

TEST(MemberAccount, TheCheckOfTheCredentialsTellsWhatIsWrong) {
  LoopbackServer server;
  MemberDisk member(server.url("/dav"));
  const std::pair<int, int> kAnswers[] = {
      {401, 101}, {507, 102}, {407, 103}, {502, 103}, {504, 103}, {404, 104}, {409, 104},
      {410, 104}, {405, 104}, {501, 104}, {200, 104}, {303, 104}, {403, 105}, {412, 105},
      {423, 105}, {429, 106}, {503, 106}, {400, 107}, {411, 107}, {413, 107}, {414, 107},
      {415, 107}, {422, 107}, {431, 107}, {500, 100}, {418, 100}};
  for (const auto& [status, type] : kAnswers) {
    server.answer("/dav/", httpResponse(status, ""));
    EXPECT_EQ(member.account()->validateCredentials(), type) << status;
    EXPECT_THAT(member.log.lines.back(), AllOf(StartsWith("PROPFIND of \"/\": "), EndsWith(".")));
  }
  EXPECT_EQ(member.log.lines.size(), std::size(kAnswers));
}

TEST(MemberAccount, AnAddressThatCannotBeAskedIsToldFromOneThatMayNot) {
  const std::string closed = LoopbackServer().url("/");
  const std::tuple<std::string, int, const char*> kAddresses[] = {
      {closed, 103, "127.0.0.1"},
      {"http://disk.example/", 101, "disk.example"},  // the password would go unencrypted
      {"disk.example", 104, "no web address"},
      {"ftp://disk.example/", 104, "no web address"},
      {"https://ann:word@disk.example/", 104, "no web address"}};
  for (const auto& [address, type, reason] : kAddresses) {
    MemberDisk member(address);
    EXPECT_EQ(member.account()->validateCredentials(), type) << address;
    EXPECT_THAT(member.log.lines, ElementsAre(AllOf(HasSubstr(reason), Not(HasSubstr("word@"))))) << address;
  }
}

// A multi-status answer; "~" stands for a prefix of the server's choice.
std::string multiStatus(const std::string& prefix, const std::string& response) {
  const std::string text =
      "<~multistatus><~response><~href>/x</~href>" + response + "</~response></~multistatus>";
  return httpResponse(207, std::regex_replace(text, std::regex("~"), prefix));
}

TEST(DiskSession, AnswersOfAllKindsOfServersAreUnderstood) {
  LoopbackServer server;
  MemberDisk member(server.url("/my%20disk/"));
  const auto session = member.kit->iDiskSessionWithCredentials(member.account());
  const std::string folder =
      "<~propstat><~prop><~resourcetype><~collection/></~resourcetype></~prop></~propstat>";
  const std::string file =
      "<~propstat><~prop><~resourcetype/></~prop><~status>HTTP/1.1 200 OK</~status></~propstat>";
  const std::string missing = "<~status>HTTP/1.1 404 Not Found</~status>";
  struct {
    std::string answer;
    bool exists, existsForFolders, isDirectory;
  } const kAnswers[] = {{multiStatus("D:", folder), true, true, true},
                        {multiStatus("lp1:", folder), true, true, true},
                        {multiStatus("", folder), true, true, true},
                        {multiStatus("d:", file), true, true, false},
                        {multiStatus("d:", missing), false, false, false},
                        {httpRedirect("./there#x"), true, true, true},
                        {httpResponse(410, ""), false, false, false},
                        {httpResponse(207, "Welcome."), true, false, false},
                        {httpResponse(207, "<multistatus xmlns='DAV:'/>"), true, false, false},
                        {httpResponse(403, ""), true, false, false},
                        {httpRedirect("https://disk.example/x"), true, false, false}};
  server.answer("/my%20disk/there", multiStatus("D:", folder));
  for (const auto& [answer, exists, existsForFolders, isDirectory] : kAnswers) {
    server.answer("/my%20disk/x", answer);
    bool toldDirectory = false;
    EXPECT_EQ(session->fileExistsAtPath("x"), exists) << answer;
    EXPECT_EQ(session->fileExistsAtPath("/x", toldDirectory), existsForFolders) << answer;
    EXPECT_EQ(toldDirectory, isDirectory) << answer;
  }
  server.answer("/my%20disk/x/", multiStatus("D:", "<~status>HTTP/1.1 507 Full</~status>"));
  EXPECT_FALSE(session->createDirectoryAtPath("x"));
  EXPECT_THAT(member.log.lines.back(), AllOf(HasSubstr("MKCOL"), HasSubstr("507 Insufficient Storage")));
}

TEST(DiskSession, AMoveThatTheServerMayHaveHeardTwiceIsNotCleanedUpAfter) {
  LoopbackServer server;
  MemberDisk member(server.url("/"));
  int moves = 0;
  server.answerHead("/clipwave-upload-114fcea479107a40.part", [&moves](LoopbackConnection& connection) {
    connection.receiveBody();
    if (connection.request().method() == "MOVE" && ++moves == 1) return;
    if (moves == 0) connection.keepOpen();
    connection.send(moves == 0 ? "HTTP/1.1 201 X\r\nContent-Length: 0\r\n\r\n" : httpResponse(404, ""));
  });
  EXPECT_EQ(member.upload(member.folder.write("local", "new"), "m.mov"), "103");
  EXPECT_EQ(moves, 2);
  EXPECT_THAT(server.requests().back().head, StartsWith("MOVE"));
}

TEST(DiskSession, AMoveWhoseEndIsNotKnownIsNotUndone) {
  LoopbackServer server;
  MemberDisk member(server.url("/"), {}, Seconds(0.3));
  const std::string local = member.folder.write("local", "new");
  EXPECT_EQ(member.upload(local, "movie"), "104");
  server.answer(server.requests().at(1).path(), [](LoopbackConnection& connection) {
    if (connection.request().method() == "PUT") connection.send(httpResponse(201, ""));
    if (connection.request().method() == "MOVE") connection.pause(Seconds(1));
  });
  EXPECT_EQ(member.upload(local, "movie"), "103");
  Upload aborted(*member.loop, *member.kit, local, "movie");
  while (server.requests().size() < 9) member.loop->runOnce(Seconds(0.01));
  aborted.transaction->abort();
  EXPECT_EQ(aborted.ending(), "aborted");
  std::string methods;
  for (const LoopbackRequest& request : server.requests()) methods += request.method() + " ";
  EXPECT_EQ(methods, "PROPFIND PUT DELETE PROPFIND PUT MOVE PROPFIND PUT MOVE ");
  EXPECT_EQ(server.requests().back().header("Destination"), server.url("/movie"));
  EXPECT_EQ(server.requests().back().header("Overwrite"), "T");
}

TEST(MemberAccount, TheDaysThatAreLeftCountThoseThatHaveBegun) {
  MemberDisk member("https://disk.example/");
  const Date now = member.calendar.now();  // 2009-03-02T13:20:00Z
  const auto after = [now](std::int64_t seconds, std::int64_t microseconds = 0) {
    return Value(Date{now.microseconds + seconds * 1'000'000 + microseconds});
  };
  constexpr int kNever = DMMemberAccount::kNeverExpires;
  const std::pair<Value, int> kEntries[] = {{Value(), kNever},
                                            {"  ", kNever},
                                            {"soon", kNever},
                                            {after(0), 0},
                                            {after(0, -1), 0},
                                            {after(0, 1), 1},
                                            {after(86'400), 1},
                                            {after(86'400, 1), 2},
                                            {after(-3 * 86'400), -3},
                                            {"2009-03-12T13:20:00Z", 10},
                                            {"12 Mar 2009 14:20 +0100", 10}};
  for (const auto& [entry, days] : kEntries) {
    member.configure("dotMacExpiryDate", entry);
    EXPECT_EQ(member.account()->daysLeftUntilExpiration()->result().integerValue(), days);
  }
  EXPECT_THAT(member.log.lines, ElementsAre(HasSubstr("\"soon\"")));
}

}  // namespace
}  // namespace clipwave
