#include "engine/core/BuildInfo.h"

const char* GetAppVersion() { return "6.29.1"; }
const char* GetAppVersionSuffix() { return ".1"; }
const char* GetProductTitle() { return "Zentrik Valdorim"; }
const char* GetInstallerPackageName() { return "Voxarion-signed.pkg"; }
