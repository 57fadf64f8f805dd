#pragma once

#include "engine/core/RefCountable.h"
#include "graphics/display/ImageLimits.h"

#include <string>

class HTTPConnection;
class HTTPRequest;
class VCBitmap;

// Pictures named by address, downloaded once into the cache folder and kept
// as bitmaps in the current form's bitmap cache. Main thread only.

// Sets the connection the downloads go over and the cache folder (ending
// in "/"). Set once at start-up.
void InitWebImageCache(HTTPConnection* connection, const std::string& folder);
// The cache file of a picture address: the cache folder, a hash of the whole
// address and the lower-case extension of its last segment (letters and
// digits only, at most five). Two addresses never share a file unless they
// are equal, and no address can name a file outside the folder.
std::string ImageCachePath(const std::string& url);
// The picture of `url` when it is there (in the slot, the bitmap cache or a
// finished download); otherwise starts its download once (kept in
// `request`) and returns false. With an empty `cachePath` the reply is
// decoded in memory and no file is written. `skipCache` ignores a cached
// file and downloads again. `use` is the largest size the caller draws it
// at (PictureUse): a picture far past it shows as missing, a larger one is
// decoded down.
bool LoadWebImage(const std::string& url, const std::string& cachePath, VCBitmap*& picture,
                  RefPtr<HTTPRequest>& request, bool skipCache, const PictureUse& use = PictureUse());
// A picture download ended: writes its file and posts message 336.
void OnWebImageReply(HTTPRequest* request);
