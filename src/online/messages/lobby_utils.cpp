/*
 * Writes and reads two records field by field: an array of poses, as a count and then its
 * elements, and a licence plate, as a plain run of values. Each reader must take the fields in the
 * order its writer put them, since only values are written.
 */
#include "online/messages/lobby_utils.h"

namespace marvek {

void NetCodec<std::vector<NetPos>>::Write(NetWriter& writer, const std::vector<NetPos>& poses) {
    writer.WriteArrayCount(poses.size());
    for (const NetPos& pose : poses) NetCodec<NetPos>::Write(writer, pose);
}

std::vector<NetPos> NetCodec<std::vector<NetPos>>::Read(NetReader& reader) {
    std::vector<NetPos> poses;
    // No count and a count of 0 both leave the vector empty, so the caller can't tell them apart.
    if (const auto count = reader.ReadArrayCount(kElementBytes)) {
        poses.reserve(*count);
        for (std::size_t i = 0; i < *count; ++i) poses.push_back(NetCodec<NetPos>::Read(reader));
    }
    return poses;
}

namespace LicencePlateSetupSerializer {

void WriteLicencePlateSetup(NetWriter& writer, const LobbyUtils::LicencePlateSetup& setup) {
    writer.WriteFixedInt(setup.playerID);
    writer.WriteFixedInt(setup.style);
    writer.WriteFixedInt(setup.shape);
    writer.WriteString(setup.firstLetter);
    writer.WriteString(setup.digits);
    writer.WriteString(setup.second2Letters);
    writer.WriteString(setup.digits_region);
    writer.WriteBool(setup.hasImage);
}

LobbyUtils::LicencePlateSetup ReadLicencePlateSetup(NetReader& reader) {
    LobbyUtils::LicencePlateSetup setup;
    // One statement per field keeps the reads in wire order; as arguments of one call they could
    // be evaluated in any order.
    setup.playerID = reader.ReadFixedInt();
    setup.style = reader.ReadFixedInt();
    setup.shape = reader.ReadFixedInt();
    setup.firstLetter = reader.ReadString().value_or("");
    setup.digits = reader.ReadString().value_or("");
    setup.second2Letters = reader.ReadString().value_or("");
    setup.digits_region = reader.ReadString().value_or("");
    setup.hasImage = reader.ReadBool();
    return setup;
}

}  // namespace LicencePlateSetupSerializer
}  // namespace marvek
