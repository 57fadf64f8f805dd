#include "datacenter/records/InformationRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"
#include "engine/text/TextParse.h"

#include <string>

using namespace records;

void GameCenter::InformationView::Parse(DataNode& node)
{
    ReadText(node, "id", id);
    ReadText(node, "categoryId", categoryId);
    ReadText(node, "title", title);
    ReadText(node, "content", content);
    ReadText(node, "lecturer", lecturer);
    ReadText(node, "headshotImage", headshotImage);
    ReadText(node, "videoThumbnail", videoThumbnail);
    ReadText(node, "mediaLink", mediaLink);
    ReadText(node, "originalLink", originalLink);
    ReadText(node, "startTime", startTime);
    ReadText(node, "stocks", stocks);
    ReadInt(node, "type", type);
    ReadInt(node, "mediaType", mediaType);
    ReadInt(node, "point", point);
    if (const NodeValue* text = FindText(node, "isPermission"))
        ParseLeadingBool(*text, isPermission);
    for (size_t i = 0; i < kImageCount; ++i) {
        std::string key = i == 0 ? std::string("image") : "image" + std::to_string(i);
        ReadText(node, key.c_str(), images[i]);
    }
}

void GameCenter::InformationCategory::Parse(DataNode& node)
{
    ReadText(node, "id", id);
    ReadText(node, "name", name);
    ReadFlag(node, "commonFlag", "1", commonFlag);
}

void GameCenter::InformationCategory::ResetMedia()
{
    RefMutexLock lock(media.mutex());
    media.Clear();
    totalPage = 0;
    page = 0;
}

void GameCenter::TorvaneDaily::Parse(DataNode& node)
{
    ReadText(node, "id", id);
    ReadText(node, "researchTime", researchTime);
    ReadText(node, "title", title);
    ReadText(node, "link", link);
    ReadText(node, "image", image);
    ReadText(node, "tags", tags);
    ReadText(node, "stocks", stocks);
}
