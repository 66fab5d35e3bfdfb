#include "webservice/service/signing.h"

#include "engine/assets/configuration.h"
#include "shell/utilities/u5.h"

namespace marvek::ServiceSigning {

std::string Sign(std::string_view keyText) {
    return Sign(Configuration::Get().Text("service.signingPrefix"), keyText, QorUtils::secretKey());
}

std::string SignMaxId() {
    return QorUtils::Md5Sum(Configuration::Get().Text("service.maxIdText"));
}

std::string PassHash(std::string_view password) {
    return QorUtils::Md5Sum(password);
}

std::string Sign(std::string_view prefix, std::string_view keyText, std::string_view key) {
    std::string text;
    text.append(prefix).append(keyText).append(key);
    return QorUtils::Md5Sum(text);
}

}  // namespace marvek::ServiceSigning
