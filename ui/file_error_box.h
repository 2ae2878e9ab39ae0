#pragma once
// The small red box shown when a chosen file cannot be used.

// Code 1 "BAD PATH SPECIFIED", code 2 "ERROR OPENING FILE"; shown with the alert signal for
// 10 ticks, then closed.
void FileErrorBox(int code);
