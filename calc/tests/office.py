# SPDX-License-Identifier: MIT
"""A private LibreOffice for the add-in's tests, its sample sheet and its
benchmark: a user profile of its own (-env:UserInstallation) in a scratch
folder, the extension installed there with unopkg, and soffice started
headless on a pipe that this process reaches through UNO.

    office = Office(scratch, oxt)   # installs the extension
    office.start()                  # soffice, and office.desktop
    doc = office.new_sheet() / office.load(path)
    office.stop()
    office.unopkg("remove", "org.calarith.calc")

It runs as the user who calls it, which unopkg requires to be other than
root; the UNO client needs the add-in's types as well as the office's.
office-env.sh starts its clients so.
"""
import os
import subprocess
import time
import uuid

import uno
from com.sun.star.beans import PropertyValue

PROGRAM = os.path.join(os.environ.get("CALARITH_OFFICE", "/usr/lib/libreoffice"),
                       "program")


def props(**values):
    out = []
    for name, value in values.items():
        p = PropertyValue()
        p.Name, p.Value = name, value
        out.append(p)
    return tuple(out)


class Office:
    def __init__(self, scratch, oxt=None):
        self.scratch = scratch
        self.profile = os.path.join(scratch, "profile")
        self.url = uno.systemPathToFileUrl(self.profile)
        self.env = dict(os.environ, HOME=scratch)
        self.process = None
        if oxt:
            self.unopkg("add", oxt)

    def unopkg(self, *args):
        done = subprocess.run(
            [os.path.join(PROGRAM, "unopkg"), *args,
             f"-env:UserInstallation={self.url}"],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            text=True)
        if done.returncode != 0:
            raise RuntimeError(f"unopkg {' '.join(args)} exited with "
                               f"{done.returncode}:\n{done.stdout}")
        return done.stdout

    def start(self):
        pipe = "calarith-" + uuid.uuid4().hex
        self.process = subprocess.Popen(
            [os.path.join(PROGRAM, "soffice"), "--headless", "--invisible",
             "--nologo", "--norestore", "--nodefault",
             f"-env:UserInstallation={self.url}",
             f"--accept=pipe,name={pipe};urp;"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 60
        while True:
            try:
                self.context = resolver.resolve(
                    f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
                break
            except Exception:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise RuntimeError("soffice did not answer on its pipe")
                time.sleep(0.2)
        self.desktop = self.create("com.sun.star.frame.Desktop")

    def create(self, service):
        return self.context.ServiceManager.createInstanceWithContext(
            service, self.context)

    def new_sheet(self):
        return self.desktop.loadComponentFromURL(
            "private:factory/scalc", "_blank", 0, props(Hidden=True))

    def one_cell(self, formula):
        """What a formula gives alone in a new sheet: (its text, its
        number)."""
        doc = self.new_sheet()
        try:
            cell = doc.Sheets.getByIndex(0).getCellByPosition(0, 0)
            cell.setFormula(formula)
            doc.calculateAll()
            return cell.getString(), cell.getValue()
        finally:
            doc.close(True)

    def load(self, path):
        return self.desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
            props(Hidden=True))

    def stop(self):
        if self.process is None:
            return
        try:
            self.desktop.terminate()
        except Exception:
            pass  # the bridge goes with the office
        try:
            self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process = None
