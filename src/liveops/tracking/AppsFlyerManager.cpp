/*
 * Sets up the attribution SDK when the component starts and writes what it reports to the log.
 * Start hands over four callbacks first and starts the SDK last, so the handlers are in place
 * before it runs. The two success handlers also parse the text they get, but the parsed result is
 * not kept.
 */
#include "liveops/tracking/AppsFlyerManager.h"

#include "engine/core/Ref.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "liveops/tracking/IDFAManager.h"
#include "sdk/appsflyer/AppsFlyer.h"

namespace Talvorin {

using AppsFlyer::AppsFlyerSdk;

void AppsFlyerManager::Start() {
    AppsFlyerSdk::setIsDebug(false);
    Engine::Ref<AppsFlyerManager> self(this);
    // Wraps a handler so that a callback arriving after this component is gone does nothing.
    const auto forward = [self](void (AppsFlyerManager::*handler)(const std::string&)) {
        return [self, handler](const std::string& text) {
            if (self)
                ((*self).*handler)(text);
        };
    };
    // The handlers are told apart by position: conversion success and failure, then app open
    // success and failure.
    AppsFlyerSdk::initSDK(
        LiveOpsSettings::Current().attributionDevKey, {},
        {forward(&AppsFlyerManager::onConversionDataSuccess), forward(&AppsFlyerManager::onConversionDataFail),
         forward(&AppsFlyerManager::onAppOpenAttribution), forward(&AppsFlyerManager::onAppOpenAttributionFailure)});
    (void)IDFAManager::DidShowIDFAPopup();
    AppsFlyerSdk::startSDK();
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    AppsFlyerSdk::AFLog("didReceiveConversionData", conversionData);
    (void)AppsFlyerSdk::CallbackStringToDictionary(conversionData);
}

void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    AppsFlyerSdk::AFLog("didReceiveConversionDataWithError", error);
}

void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
    AppsFlyerSdk::AFLog("onAppOpenAttribution", attributionData);
    (void)AppsFlyerSdk::CallbackStringToDictionary(attributionData);
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    AppsFlyerSdk::AFLog("onAppOpenAttributionFailure", error);
}

} // namespace Talvorin
