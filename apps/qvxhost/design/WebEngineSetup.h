#pragma once
// What the web view needs before the application object exists.

// Shares OpenGL contexts for the web view, and runs its renderer without Chromium's sandbox when
// the program runs as root, where that sandbox cannot start.
void PrepareWebEngine();
