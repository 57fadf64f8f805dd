#pragma once

// Constants of this build: its version, product title and installer name.
// They are fixed here, apart from the deployment settings of the services.
const char* GetAppVersion();
const char* GetAppVersionSuffix();
const char* GetProductTitle();
const char* GetInstallerPackageName();
