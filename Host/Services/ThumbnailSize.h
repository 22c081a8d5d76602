#pragma once
// The thumbnail size the host shows its grid at, as the pads and settings pass it around.
namespace Host {

enum class ThumbnailSize { Small = 0, Medium = 1, Large = 2 };

}  // namespace Host
