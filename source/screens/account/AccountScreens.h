#pragma once

// Registers the account screens made by class name (the sign-in screen and
// its silent twin), so that the update screen and the main frame can open
// them without linking this library. Start-up calls it once.
void RegisterAccountScreens();
