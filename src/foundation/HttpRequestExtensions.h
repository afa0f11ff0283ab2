#pragma once
// Plain HTTP calls outside the backend service. Failures are logged and yield no value; the
// typed forms that read the answer as JSON fail when there is no usable answer.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Task.h"
#include "engine/io/HttpRequest.h"
#include "foundation/JsonConvert.h"
#include "foundation/Serializer.h"

namespace Talvorin {

class HttpRequestExtensions {
public:
    static Engine::Task<void> Get(std::string url);
    static Engine::Task<std::optional<std::string>> PostJson(std::string url, std::string jsonBody);
    static Engine::Task<std::optional<std::string>> PutJson(std::string url, std::string jsonBody);

    // The answer read as JSON into a T; no answer or an answer that is not a T fails the task.
    template <class T>
    static Engine::Task<T> PostJson(std::string url, std::string body) {
        co_return ReadAnswer<T>(co_await PostJson(std::move(url), std::move(body)));
    }
    template <class T>
    static Engine::Task<T> PutJson(std::string url, std::string body) {
        co_return ReadAnswer<T>(co_await PutJson(std::move(url), std::move(body)));
    }
    // The body is a record, written as JSON first.
    template <class T, class Body>
    requires(!std::is_convertible_v<const Body&, std::string_view>) static Engine::Task<T> PostJson(std::string url,
                                                                                                    const Body& body) {
        return PostJson<T>(std::move(url), Serializer::Dump(JsonConvert::ToJson(body), false));
    }
    template <class T, class Body>
    requires(!std::is_convertible_v<const Body&, std::string_view>) static Engine::Task<T> PutJson(std::string url,
                                                                                                   const Body& body) {
        return PutJson<T>(std::move(url), Serializer::Dump(JsonConvert::ToJson(body), false));
    }

    // Completes with the request once it is done; a connection or protocol error fails the
    // task with the request's error text. The caller keeps the request alive meanwhile.
    static Engine::Task<Engine::HttpRequest*> SendAsync(Engine::HttpRequest& request);
    // Blocks the main thread until the request is done: only for answers from the device itself.
    static Engine::HttpRequest& SendWebRequestSync(Engine::HttpRequest& request);
    // A prepared POST of a JSON text.
    static std::unique_ptr<Engine::HttpRequest> JSON(std::string url, std::string json);
    static Engine::HttpRequest& SetHeaderChainable(Engine::HttpRequest& request, std::string name, std::string value);

private:
    template <class T>
    static T ReadAnswer(const std::optional<std::string>& answer) {
        if (!answer) {
            throw JsonConversionError("No answer to read as JSON");
        }
        return JsonConvert::FromJson<T>(Serializer::Parse(*answer));
    }
};

} // namespace Talvorin
