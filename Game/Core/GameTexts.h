#pragma once

// The fixed texts the game's scripts use in more than one place or store: preference keys,
// identifier prefixes and command literals. One section per area; keep each text here only.
namespace Game::GameTexts
{
// The game services' preference keys, analytics identifiers and relayed commands
inline constexpr char kSessionCountKey[] = "SessionCount";
inline constexpr char kMatchTotalKey[] = "MaxMatchTotal";
inline constexpr char kFirstReminderKey[] = "FirstReminderTime";
inline constexpr char kSecondReminderKey[] = "SecondReminderTime";
inline constexpr char kSuspendTimeKey[] = "LastSuspendTime";
inline constexpr char kGamesPlayedKey[] = "GamesPlayed";
inline constexpr char kMilestonePrefix[] = "Milestone:";
inline constexpr char kWinnerPrefix[] = "Winner:";
inline constexpr char kWinnerSlotNames[4][8] = {"Red", "Blue", "Green", "Yellow"};
inline constexpr char kMatchTotalPrefix[] = "MatchTotal:";
inline constexpr char kMenuShareEvent[] = "Menu:Share";
inline constexpr char kMenuRateEvent[] = "Menu:Rate";
inline constexpr char kAchievementsShownEvent[] = "Shown:Achievements";
inline constexpr char kLeaderboardShownEvent[] = "Shown:Leaderboard";
inline constexpr char kOptionPrefix[] = "Option:";
inline constexpr char kOptionOnText[] = "On";
inline constexpr char kOptionOffText[] = "Off";
inline constexpr char kScreenPrefix[] = "Screen:";
inline constexpr char kDesignEventLogPrefix[] = "Design event: ";
inline constexpr char kReturnToLobbyCommand[] = "ReturnToLobby";
inline constexpr char kRestartMatchCommand[] = "RestartMatch";
}
