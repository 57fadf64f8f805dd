#pragma once

#include <functional>
#include <string>

class CustomUI;

// Page screens by class name. Each screen library registers the pages it
// builds (its Register...Screens function, called once by the shell before the
// main frame is made); the main frame's page table asks here first and puts a
// placeholder page where no maker is registered. Main thread only.
using PageMaker = std::function<CustomUI*()>;

void RegisterPageMaker(const std::string& className, PageMaker make);
// A new, not yet created page of the class, or null when none is registered.
CustomUI* MakeRegisteredPage(const std::string& className);
bool HasPageMaker(const std::string& className);
