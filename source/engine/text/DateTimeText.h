#pragma once

#include <ctime>
#include <iosfwd>

// The text form of a calendar time: "%d/%02d/%02d %02d:%02d:%02d" (year,
// month 1-12, day, hour, minute, second).

// Reads six decimal integers, each separated from the next by exactly one
// character of any kind, so "2024-05-06T09:05:00" and "2024/5/6 9:5:0" read
// alike. The record is cleared first; once a field fails, later fields keep
// their defaults (1900-01-01 00:00:00). A number that does not fit its field
// once the year's 1900 or the month's 1 is taken off fails the read and keeps
// that field's default too. Nothing is normalised.
std::istream& ReadDateTime(std::istream& in, std::tm& time);
// Writes the fields as stored, without normalisation.
std::ostream& WriteDateTime(std::ostream& out, const std::tm& time);
