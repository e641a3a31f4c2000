<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>LoadVideoFilesProgressDialog</name>
    <message>
        <source>LoadVideoFilesProgressDialog</source>
        <translation>Dateien werden geladen</translation>
    </message>
    <message>
        <source>Loading In Progress...</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <source>loaded file:</source>
        <translation>geladen: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source> is not a valid multi-media file.</source>
        <translation> ist keine gültige Mediendatei.</translation>
    </message>
</context>
<context>
    <name>MediaFileChooser</name>
    <message>
        <source>Open Video Files</source>
        <translation>Videodateien öffnen</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Ordner öffnen</translation>
    </message>
</context>
</TS>
