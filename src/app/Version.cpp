namespace Norq {
const char* GameVersion() { return "0.1.0"; }
}  // namespace Norq
