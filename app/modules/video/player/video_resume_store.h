#pragma once

#include <QString>

namespace nivaro {

// Where each video was left and the chosen playback speed, kept in the encrypted settings box so
// that they survive a restart. Before the box is open (tools, tests) they live in memory only.
// Positions are keyed by the video's address; the newest `capacity` are kept.
class VideoResumeStore {
public:
    static constexpr int positionsKey = 60;
    static constexpr int rateKey = 61;
    static constexpr int capacity = 100;

    static qint64 position(const QString& url);             // 0 when none
    static void setPosition(const QString& url, qint64 ms); // 0 forgets it
    static double rate();                                   // 1 when none
    static void setRate(double rate);
    static void clearMemoryForTests();
};

} // namespace nivaro
