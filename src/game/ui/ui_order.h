#pragma once

namespace qv::UIOrder {

inline constexpr int Step = 10;
inline constexpr int Background = 0;
inline constexpr int Page = 100;
inline constexpr int ScreenFlashBackdrop = 104;
inline constexpr int ResultBanner = 105;
// A side run's white burst and its result, over every page whatever order they opened in.
inline constexpr int SideRunFlash = 3990;
inline constexpr int SideRunResult = 4000;
inline constexpr int NavBottom = 5000;
inline constexpr int HudTop = 15000;
inline constexpr int EcoMode = 18000;
inline constexpr int Popup = 20000;
inline constexpr int TutorialOverlay = 24000;
inline constexpr int IapPurchasing = 24500;
inline constexpr int Loading = 25000;
inline constexpr int ScreenFlash = 26000;
inline constexpr int CurrencyFly = 30000;

} // namespace qv::UIOrder
