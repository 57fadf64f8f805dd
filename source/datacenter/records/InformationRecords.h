#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "engine/tables/RecordList.h"

#include <array>
#include <cstdint>
#include <string>

class DataNode;

// The member service's information pages: media categories, the media items
// of each category page by page, and the daily research notes. Each record's
// first text is its list key.

// One media item (article, video, lecture) of a category.
class GameCenter::InformationView : public RefCountable {
public:
    static constexpr size_t kImageCount = 6;

    // Every key optional; an absent key leaves its field. "isPermission" reads
    // as a leading number (ParseLeadingBool); "image", then "image1" to
    // "image5" fill `images` in that order.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return id; }

    std::string id;
    std::string categoryId;
    std::string title;
    std::string content;
    std::string lecturer;
    std::string headshotImage;
    std::string videoThumbnail;
    std::array<std::string, kImageCount> images;
    std::string mediaLink;
    std::string originalLink;
    std::string startTime;
    std::string stocks;
    // Codes of the member service; stored, not interpreted here.
    int32_t type { 0 };
    int32_t mediaType { 0 };
    int32_t point { 0 };
    bool isPermission { false };
    int32_t page { 0 }; // the page of the category list that last delivered it
};

// A media category with the items loaded for it so far: one category can be
// paged through while the others keep what they loaded.
class GameCenter::InformationCategory : public RefCountable {
public:
    // "id" and "name" copied; "commonFlag" set exactly when it is "1". Absent
    // keys leave their fields.
    void Parse(DataNode& node);
    // Forgets the loaded items and pages, so the next request starts again at
    // the first page.
    void ResetMedia();
    const std::string& RecordKey() const { return id; }

    std::string id;
    std::string name;
    bool commonFlag { true };
    int32_t totalPage { 0 };
    int32_t page { 0 }; // the last page loaded
    RecordList<InformationView> media; // owned; its own lock
};

// One daily research note of the member's course group.
class GameCenter::TorvaneDaily : public RefCountable {
public:
    // "id", "researchTime", "title", "link", "image", "tags", "stocks";
    // absent keys leave their fields. The paging fields are set by the
    // research-page reply, never by Parse.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return id; }

    std::string id;
    std::string researchTime;
    std::string title;
    std::string link;
    std::string image;
    std::string tags;
    std::string stocks;
    bool isEnd { false };
    int32_t totalPage { 0 };
    int32_t page { 0 };
};
