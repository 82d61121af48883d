#pragma once

namespace kavren::keys {

// Every stored key of the game. Values are 32-bit integers; an absent key reads 0.
inline constexpr const char* Language = "Language";    // 0 English, 1 Russian
inline constexpr const char* Mon1 = "Mon1";            // coin balance
inline constexpr const char* Score1 = "Score1";        // picture quiz best
inline constexpr const char* Score2 = "Score2";        // text quiz best
inline constexpr const char* ScoreTest = "ScoreTest";  // test mode best
inline constexpr const char* ScoreYes = "ScoreYes";    // yes/no best
inline constexpr const char* ScoreMan = "ScoreMan";    // man/woman best
inline constexpr const char* ScoreArc = "ScoreArc";    // arcade best
inline constexpr const char* Soundd = "Soundd";        // 0 sound on, 1 sound off

}  // namespace kavren::keys
