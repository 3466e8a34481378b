#pragma once
#include <functional>
#include <string>
#include <string_view>

// The device the game runs on: its screen, orientation, network, version, links and quitting.
// Desktop values by default; tests set what they need and call Reset afterwards.
class Device {
public:
    enum class Orientation { Portrait = 0, PortraitUpsideDown = 1, LandscapeLeft = 2, LandscapeRight = 3 };
    enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
    enum class Kind { Desktop, Handheld };

    // The game screen in pixels: what the window shows (the window scales it by whole factors).
    static int screenWidth();
    static int screenHeight();
    // Set by the drawing back-end (and by tests).
    static void SetScreenSize(int width, int height);

    static Orientation orientation();
    // Turns the screen; the window swaps its width and height when the orientation changes between portrait and
    // landscape.
    static void SetOrientation(Orientation orientation);
    // The window back-end listens here (one listener; an empty function removes it).
    static void SetOrientationListener(std::function<void(Orientation)> listener);
    static bool IsLandscape(Orientation o) {
        return o == Orientation::LandscapeLeft || o == Orientation::LandscapeRight;
    }

    // Keeps the screen from dimming and sleeping while the game runs.
    static void KeepScreenOn();
    static bool screenKeptOn();
    // Buzzes on a handheld; on a desktop only notes it in the log.
    static void Vibrate();

    static Kind kind();
    static bool IsDesktop() { return kind() == Kind::Desktop; }
    static void SetKind(Kind kind);

    // How the device reaches the network now. A value set for tests wins; otherwise the registered probe
    // answers (true: local network), and without one the network is unreachable.
    static Reachability internetReachability();
    static void SetReachabilityProbe(std::function<bool()> probe);
    static void SetReachability(Reachability reachability);
    static void ClearReachability();

    // The application version from the build ("1.0.0").
    static std::string appVersion();

    // Opens a web link in the player's browser (http and https only; never through a shell). Tests see the
    // links in openedLinks instead when a link handler is set.
    static bool OpenURL(std::string_view url);
    static void SetLinkHandler(std::function<void(const std::string&)> handler);

    // Ends the game at the end of this frame, running the quit hooks first.
    static void Quit();

    // Back to the desktop defaults (tests).
    static void Reset();
};
