#pragma once

#include <memory>

namespace qv {

class AdNetwork;
class AdOptimization;
class Analytics;
class AppleSignIn;
class Attribution;
class Backend;
class DataFolder;
class Device;
class DocumentStore;
class FacebookLogin;
class GoogleSignIn;
class Http;
class Identity;
class Leaderboard;
class MainQueue;
class RemoteConfig;
class SecretStore;
class ServiceFaults;
class Sheets;
class SocialSdk;
class Store;
class StoredSettings;

// Everything outside the game. The app picks the providers; include the header of the one you call.
// Members are destroyed last to first, so a provider may keep references to those above it.
struct Services {
    std::shared_ptr<MainQueue> queue;
    std::shared_ptr<ServiceFaults> faults;
    std::shared_ptr<Sheets> sheets;
    std::shared_ptr<DataFolder> files;
    std::shared_ptr<Device> device;
    std::shared_ptr<StoredSettings> settings;
    std::shared_ptr<SecretStore> secrets;
    std::shared_ptr<Identity> identity;
    std::shared_ptr<GoogleSignIn> googleSignIn;
    std::shared_ptr<FacebookLogin> facebookLogin;
    // Null on every platform but iOS.
    std::shared_ptr<AppleSignIn> appleSignIn;
    std::shared_ptr<DocumentStore> documents;
    std::shared_ptr<Http> http;
    std::shared_ptr<AdNetwork> ads;
    std::shared_ptr<AdOptimization> adConfig;
    std::shared_ptr<Attribution> attribution;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<SocialSdk> social;
    std::shared_ptr<Backend> backend;
    std::shared_ptr<Leaderboard> leaderboard;
    std::shared_ptr<Store> store;
    std::shared_ptr<RemoteConfig> remoteConfig;

    // Once a frame, with the real time that the frame took: delivers the providers' answers.
    void pump(double realSeconds);
};

// Throws Error while none are installed.
Services& services();
bool hasServices();
// Null shuts the installed services down.
void installServices(std::unique_ptr<Services> next);

} // namespace qv
