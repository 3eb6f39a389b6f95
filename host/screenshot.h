#pragma once

#include <QString>

class QQuickWindow;

// Saves the window's contents as a PNG after `delayMs` and ends the process with 0 (1 if the
// file cannot be written).
void scheduleScreenshot(QQuickWindow* window, const QString& file, int delayMs);
