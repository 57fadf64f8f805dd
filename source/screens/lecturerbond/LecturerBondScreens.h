#pragma once

// Registers the lecturer-service bond lists with the main frame's page makers; called once by the shell.
void RegisterLecturerBondScreens();
