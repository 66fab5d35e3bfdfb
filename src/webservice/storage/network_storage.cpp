#include "webservice/storage/network_storage.h"

#include <stdexcept>

#include "engine/assets/bitmap.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "webservice/service/qor_server.h"
#include "webservice/service/signing.h"
#include "webservice/service_settings.h"

namespace marvek {
namespace {

struct Kind {
    std::string_view name;      ///< the upload's "resource_type"
    std::string_view pathWord;  ///< the folder of the download
};

constexpr Kind kKinds[] = {{"LicencePlateImage", "plates"}, {"CarVinyl", "vinyls"}, {"PlayerAvatar", "avatars"}};

const Kind& KindOf(NetworkStorage::ResourceType type) {
    const int index = static_cast<int>(type);
    if (!NetworkStorage::IsKnown(index)) throw std::invalid_argument("type: not a kind of picture");
    return kKinds[index];
}

HttpCall SendUpload(const std::string& username, const std::string& password, const std::string& car,
                    NetworkStorage::ResourceType type, std::string pngBytes) {
    return QorServer::PostMultipart(
        NetworkStorage::kUploadPath,
        {{"car", car},
         {"username", username},
         {"passhash", ServiceSigning::PassHash(password)},
         {"resource_type", std::string(KindOf(type).name)}},
        {.field = "fileUpload", .fileName = "tmp_name", .contentType = "image/png", .bytes = std::move(pngBytes)});
}

Task UploadRoutine(std::string username, std::string password, std::string car, NetworkStorage::ResourceType type,
                   std::string pngBytes, NetworkStorage::UploadReceiver onComplete) {
    const HttpCall call = SendUpload(username, password, car, type, std::move(pngBytes));
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    const std::string_view kind = NetworkStorage::Name(type);
    if (outcome.failed) {
        LogError("[Web] Ошибка загрузки ресурса {}: {}", kind, outcome.error);
        if (onComplete) onComplete(false, outcome.error);
        co_return;
    }
    LogInfo("[Web] Ресурс {} успешно загружен! Ответ сервера: {}", kind, outcome.body);
    if (onComplete) onComplete(true, outcome.body);
}

}  // namespace

/// Runs the upload of a picture for `UploadResource`, which has no component of its own.
class UploadRunner : public Component {};
COMPONENT(UploadRunner) {}

std::string_view NetworkStorage::Name(ResourceType type) {
    return KindOf(type).name;
}

std::string NetworkStorage::BuildResourceUrl(int playerId, std::string_view car, ResourceType type) {
    return QorServer::Address(fmt::format("/marvek/{}/{}{}.webp", KindOf(type).pathWord, car, playerId));
}

Task NetworkStorage::DownloadResourceAsync(int playerId, std::string car, ResourceType type,
                                           TextureReceiver onComplete) {
    const std::string address = BuildResourceUrl(playerId, car, type);
    const HttpCall call = QorServer::Send(HttpRequest::Get(address));
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    const std::string_view kind = Name(type);
    if (outcome.failed) {
        LogError("[Web] Ошибка скачивания ресурса {} по адресу {}: {}, HTTP {}", kind, address, outcome.error,
                 outcome.status);
        if (onComplete) onComplete(nullptr);
        co_return;
    }
    std::optional<Bitmap> pixels =
        Bitmap::IsWebP(outcome.body) ? Bitmap::Decode(outcome.body, kLargestServicePicture) : std::nullopt;
    if (!pixels) {
        LogError("[Web] Ошибка декодирования WebP ресурса {} по адресу {}: {}", kind, address,
                 Bitmap::IsWebP(outcome.body) ? "damaged or too large" : "not a WebP picture");
        if (onComplete) onComplete(nullptr);
        co_return;
    }
    auto texture = std::make_shared<Texture>(
        std::move(*pixels), TextureSettings{.srgb = true, .mipmaps = true, .wrap = TextureWrap::Clamp});
    LogInfo("[Web] Ресурс {} успешно скачан и декодирован: {}, size={}x{}", kind, address, texture->Width(),
            texture->Height());
    if (onComplete) onComplete(std::move(texture));
}

void NetworkStorage::UploadResource(const std::string& username, const std::string& password, const std::string& car,
                                    ResourceType type, std::shared_ptr<Texture> texture, UploadReceiver onComplete) {
    const auto fail = [&](std::string_view reason) {
        if (onComplete) onComplete(false, std::string(reason));
    };
    if (!texture) {
        LogError("[Web] Ошибка: Передана пустая текстура (null) для загрузки!");
        return fail("Texture is null");
    }
    std::string png = texture->HasPixels() && texture->Width() > 0 && texture->Height() > 0
                          ? texture->Pixels().EncodePng()
                          : std::string();
    if (png.empty()) {
        LogError("[Web] the PNG encoding of the picture returned an empty array");
        return fail("PNG encoding failed");
    }
    const Ref<Object> host = Find("WebService");
    if (!host) {
        LogError("[Web] Ошибка загрузки ресурса {}: {}", Name(type), "no account service");
        return fail("no account service");
    }
    host->GetOrAdd<UploadRunner>().StartRoutine(
        UploadRoutine(username, password, car, type, std::move(png), std::move(onComplete)));
}

Task NetworkStorage::UploadResourceBytesAsync(std::string username, std::string password, std::string car,
                                              ResourceType type, std::string pngBytes, UploadResult onComplete) {
    if (pngBytes.empty()) {
        LogError("[Web] Ошибка: Передан пустой массив байт для загрузки!");
        if (onComplete) onComplete(false);
        co_return;
    }
    const HttpCall call = SendUpload(username, password, car, type, std::move(pngBytes));
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    if (outcome.failed) {
        LogError("[Web] Ошибка загрузки ресурса {}: {}", Name(type), outcome.error);
    } else {
        LogInfo("[Web] Ресурс {} успешно загружен! Ответ: {}", Name(type), outcome.body);
    }
    if (onComplete) onComplete(!outcome.failed);
}

}  // namespace marvek
