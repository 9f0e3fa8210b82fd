#pragma once

// Profile files of odd shapes, with the section names the system lists for each and what it reads for a section and a
// key. One table for the reader of the file's text (ipconfig/ProfileText.h): natively it is held to the table
// (tests/native), and under Wine each file is written in the code page and in UTF-16 and the system's own
// functions are held to the same table, so that the table says what the system does (tests/win32).

#include "ipconfig/Profile.h"

#include <ostream>
#include <string>
#include <vector>

namespace tarnelo {

// A profile in a failed comparison: its six values.
inline void PrintTo(const Profile& p, std::ostream* os) {
    *os << "{" << (p.UseDHCP ? "DHCP" : "static") << ", \"" << p.IPAddress << "\", \"" << p.SubnetMask << "\", \""
        << p.Gateway << "\", \"" << p.PrimaryDNS << "\", \"" << p.SecondaryDNS << "\"}";
}

} // namespace tarnelo

namespace tarnelo::profile_text_cases {

struct Read {
    std::string section; // as asked for
    std::string key;
    std::string value; // what comes back; empty when the section or the key is missing
};

struct TextCase {
    const char* what;
    std::string text; // UTF-8
    std::vector<std::string> names;
    std::vector<Read> reads;
};

inline std::string WithZeros(const char* text, std::size_t size) {
    return std::string(text, size);
}

inline const std::vector<TextCase> kTextCases = {
    {"a section name twice: both listed, only the first is ever read",
     "[a]\r\nUseDHCP=0\r\n[A]\r\nIPAddress=10.0.0.1\r\nUseDHCP=1\r\n[b]\r\n[a]\r\nGateway=10.0.0.9\r\n",
     {"a", "A", "b", "a"},
     {{"a", "UseDHCP", "0"}, {"A", "UseDHCP", "0"}, {"A", "IPAddress", ""}, {"a", "Gateway", ""}}},
    {"a key twice: the first counts, whatever the letter case",
     "[a]\r\nipaddress=1\r\nIPAddress=2\r\nIPADDRESS=3\r\n",
     {"a"},
     {{"a", "IPAddress", "1"}}},
    {"a line without '=' or with nothing after it hides a later key of its name",
     "[a]\r\nIPAddress\r\nIPAddress=5\r\nGateway = \r\nGateway=7\r\nSubnetMask=\r\n",
     {"a"},
     {{"a", "IPAddress", ""}, {"a", "Gateway", ""}, {"a", "SubnetMask", ""}}},
    {"blanks inside the brackets are not part of the name",
     "[ a ]\r\nIPAddress=1\r\n[b \t]\r\nIPAddress=2\r\n[\x0B"
     "c\x0C]\r\nIPAddress=3\r\n[\x1A"
     "d\x1A]\r\nIPAddress=4\r\n[ x  y ]\r\nIPAddress=5\r\n",
     {"a", "b", "c", "d", "x  y"},
     {{"a", "IPAddress", "1"},
      {"b", "IPAddress", "2"},
      {"c", "IPAddress", "3"},
      {"d", "IPAddress", "4"},
      {"X  Y", "IPAddress", "5"}}},
    {"the name runs to the last ']'; after it nothing counts; no ']', no section",
     "[a] note\r\nIPAddress=1\r\n[b]c]\r\nIPAddress=2\r\n[d\r\nIPAddress=3\r\n  [e]=x\r\nIPAddress=4\r\n[\r\n]\r\n",
     {"a", "b]c", "e"},
     {{"a", "IPAddress", "1"}, {"b]c", "IPAddress", "2"}, {"d", "IPAddress", ""}, {"e", "IPAddress", "4"}}},
    {"one pair of the same quote around a value goes",
     "[a]\r\nIPAddress=\"10.0.0.1\"\r\nSubnetMask='x'\r\nGateway=\"x'\r\nPrimaryDNS=\"\r\nSecondaryDNS=\"\"\r\n"
     "UseDHCP= \"0\" \r\n"
     "[b]\r\nIPAddress='\"'\r\nSubnetMask=\"a\"b\"\r\nGateway=''\r\nPrimaryDNS='\r\nSecondaryDNS=\"\"\"\r\n"
     "UseDHCP=\" 1 \"\r\n",
     {"a", "b"},
     {{"a", "IPAddress", "10.0.0.1"},
      {"a", "SubnetMask", "x"},
      {"a", "Gateway", "\"x'"},
      {"a", "PrimaryDNS", "\""},
      {"a", "SecondaryDNS", ""},
      {"a", "UseDHCP", "0"},
      {"b", "IPAddress", "\""},
      {"b", "SubnetMask", "a\"b"},
      {"b", "Gateway", ""},
      {"b", "PrimaryDNS", "'"},
      {"b", "SecondaryDNS", "\""},
      {"b", "UseDHCP", " 1 "}}},
    {"comments are keys nobody asks for; ';' after a value is part of it",
     "[a]\r\n;IPAddress=1\r\n  ;Gateway=2\r\n#SubnetMask=3\r\nPrimaryDNS=4 ;c\r\n;[b]\r\n#[c]\r\nSecondaryDNS=5\r\n",
     {"a"},
     {{"a", "IPAddress", ""},
      {"a", "Gateway", ""},
      {"a", "SubnetMask", ""},
      {"a", "PrimaryDNS", "4 ;c"},
      {"a", "SecondaryDNS", "5"}}},
    {"keys before any section and sections without a name belong to no listed section",
     "IPAddress=1\r\n[a]\r\nGateway=2\r\n[]\r\nSubnetMask=3\r\n[  ]\r\nPrimaryDNS=4\r\n",
     {"a"},
     {{"a", "IPAddress", ""}, {"a", "Gateway", "2"}, {"a", "SubnetMask", ""}, {"a", "PrimaryDNS", ""}}},
    {"ASCII blanks and Ctrl-Z around keys and values go; other control characters stay",
     "[a]\r\n  IPAddress  =  10.0.0.1  \t\r\n\tGateway\t=\t2\t\r\n\x0BSubnetMask\x0C=\x0C"
     "3\x0C\r\n\x1APrimaryDNS\x1A=\x1A"
     "4\x1A\x1A\r\nUseDHCP=\r\n"
     "[b]\r\n\x1CIPAddress=1\r\nGateway=\x1C"
     "2\x1F\r\nSubnetMask=\x7F"
     "3\r\n",
     {"a", "b"},
     {{"a", "IPAddress", "10.0.0.1"},
      {"a", "Gateway", "2"},
      {"a", "SubnetMask", "3"},
      {"a", "PrimaryDNS", "4"},
      {"a", "UseDHCP", ""},
      {"b", "IPAddress", ""},
      {"b", "Gateway",
       "\x1C"
       "2\x1F"},
      {"b", "SubnetMask",
       "\x7F"
       "3"}}},
    {"spaces beyond ASCII are part of names and values",
     "[a]\r\nSubnetMask=\xE3\x80\x80"
     "3\xE3\x80\x80\r\nPrimaryDNS=\xC2\xA0"
     "4\xC2\xA0\r\n\xE3\x80\x80SecondaryDNS=5\r\n[\xE3\x80\x80"
     "b\xE3\x80\x80]\r\nIPAddress=6\r\n",
     {"a", "\xE3\x80\x80"
           "b\xE3\x80\x80"},
     {{"a", "SubnetMask",
       "\xE3\x80\x80"
       "3\xE3\x80\x80"},
      {"a", "PrimaryDNS",
       "\xC2\xA0"
       "4\xC2\xA0"},
      {"a", "SecondaryDNS", ""},
      {"b", "IPAddress", ""},
      {"\xE3\x80\x80"
       "b\xE3\x80\x80",
       "IPAddress", "6"}}},
    {"a line ends at CR, LF or CR LF, in any mix; the last needs none",
     "[a]\rIPAddress=1\r[b]\nIPAddress=2\r\nGateway=3\rSubnetMask=4\n\r\n\rPrimaryDNS=5\r\r\nSecondaryDNS=6",
     {"a", "b"},
     {{"a", "IPAddress", "1"},
      {"b", "IPAddress", "2"},
      {"b", "Gateway", "3"},
      {"b", "SubnetMask", "4"},
      {"b", "PrimaryDNS", "5"},
      {"b", "SecondaryDNS", "6"}}},
    {"only ASCII letters match without regard to case",
     "[\xC3\x84]\r\nIPAddress=1\r\n[\xC3\xA4]\r\nIPAddress=2\r\n[i]\r\nIPAddress=3\r\n[I]\r\nIPAddress=4\r\n"
     "[\xC4\xB0]\r\nIPAddress=5\r\n[k]\r\n\xC4\xB0PAddress=6\r\nSubnetMas\xE2\x84\xAA=7\r\nGATEWAY=8\r\n",
     {"\xC3\x84", "\xC3\xA4", "i", "I", "\xC4\xB0", "k"},
     {{"\xC3\x84", "IPAddress", "1"},
      {"\xC3\xA4", "IPAddress", "2"},
      {"I", "IPAddress", "3"},
      {"\xC4\xB0", "IPAddress", "5"},
      {"K", "IPAddress", ""},
      {"k", "SubnetMask", ""},
      {"k", "Gateway", "8"}}},
    {"a name or a value ends at a zero character",
     WithZeros("[a]\r\nIPAddress=1\0x\r\nGateway\0y=2\r\n[b\0c]\r\nIPAddress=3\r\n[d]\r\nUse\0DHCP=0\r\n"
               "SubnetMask=\0x\r\n[e \0]\r\nIPAddress=4\r\n[\0f]\r\nIPAddress=5\r\n",
               124),
     {"a", "b", "d", "e "},
     {{"a", "IPAddress", "1"},
      {"a", "Gateway", "2"},
      {"b", "IPAddress", "3"},
      {"d", "UseDHCP", ""},
      {"d", "SubnetMask", ""},
      {"e ", "IPAddress", ""}}},
    {"blanks around the name asked for do not count",
     "[office]\r\nIPAddress=1\r\n",
     {"office"},
     {{" office", "IPAddress", "1"}, {"OFFICE\t", "IPAddress", "1"}, {"office", " IPAddress ", "1"}}},
    {"Korean names and values",
     "[\xEC\x82\xAC\xEB\xAC\xB4\xEC\x8B\xA4]\r\nIPAddress=\xEA\xB0\x80\r\n[\xEC\xA7\x91]\r\nGateway= \xEB\x82\x98 \r\n",
     {"\xEC\x82\xAC\xEB\xAC\xB4\xEC\x8B\xA4", "\xEC\xA7\x91"},
     {{"\xEC\x82\xAC\xEB\xAC\xB4\xEC\x8B\xA4", "IPAddress", "\xEA\xB0\x80"},
      {"\xEC\xA7\x91", "Gateway", "\xEB\x82\x98"}}},
    {"nothing at all", "", {}, {{"a", "IPAddress", ""}}},
    {"blank lines only", "\r\n \r\n\t\n", {}, {{"a", "IPAddress", ""}}},
};

} // namespace tarnelo::profile_text_cases
