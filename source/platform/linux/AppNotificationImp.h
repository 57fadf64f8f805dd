#pragma once

#include <string>

// What the program tells the services about the machine it runs on: the
// hardware model, the operating-system version, a device identifier and the
// application version. Main thread only.
class AppNotification {
public:
    virtual ~AppNotification() = default;
    // True when the model was found.
    virtual bool GetDeviceModel(std::string& out) = 0;
    virtual bool GetOsVersion(std::string& out) = 0;
    // True when the identifier could be formed.
    virtual bool GetPlatformUuid(std::string& out) = 0;
    // The application version followed by its suffix; always true.
    virtual bool GetAppVersionText(std::string& out) = 0;
};

// The model from the firmware's product name, the version from os-release
// (else uname), and as the device identifier a hash of the machine id made
// for this application only (so it cannot be matched with what other
// programs send), written as an upper-case UUID.
class AppNotificationImp : public AppNotification {
public:
    static AppNotificationImp& Instance();

    bool GetDeviceModel(std::string& out) override;
    bool GetOsVersion(std::string& out) override;
    bool GetPlatformUuid(std::string& out) override;
    bool GetAppVersionText(std::string& out) override;

    // The identifier for a machine id (empty for an empty id); files read
    // from the given paths (tests point them elsewhere).
    static std::string DeviceIdFor(const std::string& machineId);
    std::string machineIdPath { "/etc/machine-id" };
    std::string modelPath { "/sys/class/dmi/id/product_name" };
    std::string osReleasePath { "/etc/os-release" };
};
