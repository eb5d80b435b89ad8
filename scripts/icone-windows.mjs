#!/usr/bin/env node
// Writes a Windows .ico holding one PNG image (256 × 256), as Windows reads since Vista.
// Usage: icone-windows.mjs <image.png> <sortie.ico>
import { readFileSync, writeFileSync } from 'node:fs';

const [, , entree, sortie] = process.argv;
const png = readFileSync(entree);
if (png.readUInt32BE(0) !== 0x89504e47) throw new Error(`${entree} : pas une image PNG`);
const largeur = png.readUInt32BE(16);
const hauteur = png.readUInt32BE(20);
const tete = Buffer.alloc(6 + 16);
tete.writeUInt16LE(0, 0); // reserved
tete.writeUInt16LE(1, 2); // icon
tete.writeUInt16LE(1, 4); // one image
tete.writeUInt8(largeur >= 256 ? 0 : largeur, 6); // 0 means 256
tete.writeUInt8(hauteur >= 256 ? 0 : hauteur, 7);
tete.writeUInt8(0, 8); // no palette
tete.writeUInt8(0, 9);
tete.writeUInt16LE(1, 10); // planes
tete.writeUInt16LE(32, 12); // bits per pixel
tete.writeUInt32LE(png.length, 14);
tete.writeUInt32LE(tete.length, 18);
writeFileSync(sortie, Buffer.concat([tete, png]));
