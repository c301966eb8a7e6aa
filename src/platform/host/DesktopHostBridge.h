// DesktopHostBridge: the host bridge of the desktop program, where no native side exists.
//
// Channel and rights holder come from the command line (--channel, default "desktop";
// --rights-holder, default the first line of the data file "Host/RightsHolder.txt").
// A rewarded video is simulated by a full-screen overlay above every canvas: a 5-second
// real-time countdown bar and a close button. Only a countdown that runs out grants the
// reward; closing early (the button or Escape) grants nothing. While the overlay is up it
// takes every pointer and key. Scripts answer the oldest request at once through
// GrantOldest / CancelOldest (the driver's "reward complete|cancel").
//
// Depends on: HostBridge, engine, ui (overlay widgets, modal input capture).
#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/host/HostBridge.h"

class GameObject;

struct DesktopHostOptions {
    std::string channel = "desktop";
    std::string rightsHolder;  // empty: the data file's default
};

class DesktopHostBridge : public HostBridge {
public:
    /// Seconds of real time a simulated video plays before its reward is earned.
    static constexpr float VIDEO_SECONDS = 5.0f;
    /// Resource path of the file that names the default rights holder.
    static constexpr const char* RIGHTS_HOLDER_PATH = "Host/RightsHolder";
    /// Names of the overlay's objects (scripts and tests find them by path).
    static constexpr const char* OVERLAY_NAME = "HostOverlay";
    static constexpr const char* SCREEN_NAME = "RewardedVideo";
    static constexpr const char* CLOSE_NAME = "CloseBtn";

    explicit DesktopHostBridge(DesktopHostOptions options);

    std::string Channel() const override { return _channel; }
    std::string RightsHolder() const override { return _rightsHolder; }

    /// The rights holder named by the data file (trimmed first line); "" (logged) when the
    /// file is missing or empty.
    static std::string DefaultRightsHolder();
    /// The overlay's root object, or null before the first request (or after a shutdown).
    GameObject* overlay() const { return _overlay.get(); }

protected:
    void OnRewardRequested() override;

private:
    std::string _channel;
    std::string _rightsHolder;
    Ref<GameObject> _overlay;
};
