#pragma once

// Registers the Kortiva induction screen and page frames with the main frame's page makers and
// the analysis-screen registry; called once by the shell.
void RegisterKortivaScreens();
