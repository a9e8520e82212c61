// A local HTTPS server for tests (https_server.py beside this header), with a
// certificate made by openssl for 127.0.0.1 when the server starts.
#pragma once

#include "tests/foundation/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class CLocalHttpsServer
{
public:
    CLocalHttpsServer()
    {
        const std::string dir(m_dir.Path().fn_str());
        m_ca = dir + "/cert.pem";
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                 "-addext subjectAltName=IP:127.0.0.1 -keyout '" + dir + "/key.pem' -out '" +
                                 m_ca + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0)
            return;
        m_log = dir + "/requests.log";
        const std::string portFile = dir + "/port";
        const std::string script = std::string(QZ_TEST_DATA_DIR) + "/../platform/net/https_server.py";
        m_pid = fork();
        if (m_pid == 0) {
            execlp("python3", "python3", script.c_str(), m_ca.c_str(), (dir + "/key.pem").c_str(), m_log.c_str(),
                   portFile.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < end && !wxFileName::FileExists(portFile))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wxString port;
        wxFFile file(portFile);
        if (file.IsOpened() && file.ReadAll(&port))
            m_base = "https://127.0.0.1:" + std::string(port.utf8_str());
    }
    ~CLocalHttpsServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    bool IsUp() const { return !m_base.empty(); }
    // "https://127.0.0.1:<port>"
    const std::string& Base() const { return m_base; }
    const std::string& CaFile() const { return m_ca; }

    // The paths asked for so far, one per line.
    std::string Requests() const
    {
        wxString text;
        wxFFile file(m_log);
        if (file.IsOpened())
            file.ReadAll(&text);
        return std::string(text.utf8_str());
    }

    // Every request so far with the cookies it came with, one per line:
    // "<method> <path> <Cookie header>", "-" for none.
    std::string Cookies() const
    {
        wxString text;
        wxFFile file(m_log + ".cookies");
        if (file.IsOpened())
            file.ReadAll(&text);
        return std::string(text.utf8_str());
    }

    // The body of the last POST, as it came.
    std::string LastPostBody() const
    {
        std::string body;
        wxFFile file(m_log + ".post", "rb");
        if (file.IsOpened()) {
            body.resize(static_cast<size_t>(file.Length()));
            body.resize(file.Read(body.data(), body.size()));
        }
        return body;
    }

private:
    CScratchDir m_dir;
    std::string m_ca;
    std::string m_log;
    std::string m_base;
    pid_t m_pid = -1;
};
