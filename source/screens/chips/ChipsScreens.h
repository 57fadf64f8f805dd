#pragma once

// The broker-flow and institutional-investor pages of one stock. The shell
// calls RegisterChipsScreens once, beside RegisterPageframeScreens.
void RegisterChipsScreens();
