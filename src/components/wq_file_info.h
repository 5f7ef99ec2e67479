// The version strings of a program file and its size as text, read all at
// once when FileName is set.
#pragma once

#include <string>

namespace wq {

class TWqFileInfo {
  public:
    const std::wstring& FileName() const { return fileName_; }
    // Reads the file; an empty name reads the program's own executable. A
    // missing file, or one without version information, changes nothing else.
    void SetFileName(const std::wstring& fileName);

    const std::wstring& CompanyName() const { return companyName_; }
    const std::wstring& FileDescription() const { return fileDescription_; }
    const std::wstring& FileVersion() const { return fileVersion_; }
    int FileVersionWqNumeric() const;
    const std::wstring& InternalName() const { return internalName_; }
    const std::wstring& LegalCopyright() const { return legalCopyright_; }
    const std::wstring& LegalTrademarks() const { return legalTrademarks_; }
    const std::wstring& OriginalFilename() const { return originalFilename_; }
    const std::wstring& ProductName() const { return productName_; }
    const std::wstring& ProductVersion() const { return productVersion_; }
    const std::wstring& Comments() const { return comments_; }
    const std::wstring& FileSize() const { return fileSize_; }

    const std::wstring& About() const { return about_; }
    void SetAbout(const std::wstring& about) { about_ = about; }

  private:
    std::wstring fileName_;
    std::wstring companyName_;
    std::wstring fileDescription_;
    std::wstring fileVersion_;
    std::wstring internalName_;
    std::wstring legalCopyright_;
    std::wstring legalTrademarks_;
    std::wstring originalFilename_;
    std::wstring productName_;
    std::wstring productVersion_;
    std::wstring comments_;
    std::wstring fileSize_;
    std::wstring about_ = L"关于...";
};

}  // namespace wq
