/*
 * Builds a channel's login address from a fixed table of names and paths and the build's hosts and
 * numbers, and separately maps channel numbers to behaviour rules. The two lookups are
 * independent: 887 has no row, yet RulesOf turns off its exit question.
 */
#include "settings/channel_table.h"

#include <array>

#include "ui/browser/browser_peer.h"

namespace {

struct RowTemplate {
  const char* displayName;  // null: the operator's site name from the build
  const char* path;
};

// Query values that are game numbers come from the build; the rest are fixed.
std::string Query(std::int32_t channel, const BuildSettings& b) {
  switch (channel) {
    case 3:
      return "?gameid=" + b.gameNumber3 + "&serverid=" + b.serverNumber3 + "&type=weiduan&flag=1";
    case 5:
      return "?gid=" + b.gameNumber5;
    case 6:
      return "?game_id=" + b.gameNumber6;
    case 9:
      return "?__t=1433743931";
    case 11:
      return "?gid=" + b.gameNumber11;
    default:
      return "";
  }
}

// A row's position is its channel number and also indexes the build's hosts, so inserting or
// reordering rows would pair paths with the wrong hosts. Row 0's null path is never read, because
// LookUpChannel returns before using it.
constexpr std::array<RowTemplate, 18> kRows{{
    {kTestDisplayName, nullptr},
    {"百度游戏", "/vshr/micro-client/"},
    {"YY游戏", "/s/wd/lobby-login.html"},
    {"风行游戏", "/api/3rd.php"},
    {"顺网游戏", "/embed/"},
    {"搜狗游戏", "/clientindex.do"},
    {"RAV游戏", "/weiduan/login"},
    {"PP游戏", "/guest/c/vshr/login.php"},
    {"妖豆游戏", "/micro/"},
    {"游戏网", "/mini/vshr/login.php"},
    {"zev", "/landers/vshr/loginexe.php"},
    {"VU669网页游戏", "/game-index-client_login.html"},
    {nullptr, "/client/index.php"},
    {nullptr, "/Dlq/vshr-client/index.html"},
    {"160RA网页游戏", "/Vsa"},
    {"久久游戏", "/micro/index.html"},
    {"7Z7E网页游戏", "/games/vshr/dlq/"},
    {"凤凰游戏", "/webgame/vshr/client-index.shtml"},
}};

struct SpecialChannel {
  std::int32_t channel;
  ChannelRules rules;
};

// Every other channel keeps the default rules.
constexpr std::array<SpecialChannel, 4> kSpecialChannels{{
    {40, {.createsShortcuts = false}},
    {887, {.asksBeforeExit = false}},
    {896, {.asksBeforeExit = false}},
    {974, {.traditionalCaptions = true}},
}};

}  // namespace

ChannelRules RulesOf(std::int32_t channel) {
  for (const SpecialChannel& special : kSpecialChannels) {
    if (special.channel == channel) return special.rules;
  }
  return {};
}

std::optional<ChannelRow> LookUpChannel(std::int32_t channel, const BuildSettings& build) {
  if (channel < 0 || channel >= static_cast<std::int32_t>(kRows.size())) return std::nullopt;
  if (channel == 0) return ChannelRow{kTestDisplayName, browser::kBlankPage};
  const auto index = static_cast<std::size_t>(channel);
  const RowTemplate& row = kRows[index];
  // Only rows 12 and 13 have a null name; a further null row would take siteName13 unless it gets
  // a case here.
  std::string name = row.displayName != nullptr ? row.displayName
                     : channel == 12            ? build.siteName12
                                                : build.siteName13;
  std::string address = "http://" + build.operatorHosts[index] + row.path;
  // Channel 4 carries its game number as a path segment, not a query: "/embed/" with number 7
  // becomes "/embed/7/".
  if (channel == 4) address += build.gameNumber4 + "/";
  // The query goes last, after the whole path: game number 7 on channel 5 ends the address in
  // "/clientindex.do?gid=7".
  return ChannelRow{std::move(name), address + Query(channel, build),
                    build.browserEmulation[index]};
}
