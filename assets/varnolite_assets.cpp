// Anchor of the assets library: the resource collection itself lives in the object files Qt generates for it.
namespace varnolite::assets {
// Gives the library one symbol of its own so that every toolchain accepts it as a static archive.
int anchor() {
    return 0;
}
} // namespace varnolite::assets
