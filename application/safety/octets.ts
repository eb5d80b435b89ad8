// Bytes, texts and base64 for the files this subsystem writes and reads.
import { base64Octets } from './texte-enveloppe';

/** Base64 of a text's UTF-8 bytes. */
export function base64Utf8(texte: string): string {
  return base64Octets(new TextEncoder().encode(texte));
}

/** The bytes of a list read from an untrusted file, or nothing when one entry is not a byte. */
export function octetsDepuisListe(
  valeur: unknown,
  longueur?: { exacte?: number; min?: number },
): Uint8Array | undefined {
  // The quick reader of backup files already gives checked bytes.
  if (valeur instanceof Uint8Array) {
    if (longueur?.exacte !== undefined && valeur.length !== longueur.exacte) return undefined;
    if (longueur?.min !== undefined && valeur.length < longueur.min) return undefined;
    return valeur;
  }
  if (!Array.isArray(valeur)) return undefined;
  if (longueur?.exacte !== undefined && valeur.length !== longueur.exacte) return undefined;
  if (longueur?.min !== undefined && valeur.length < longueur.min) return undefined;
  const octets = new Uint8Array(valeur.length);
  for (let i = 0; i < valeur.length; i++) {
    const v: unknown = valeur[i];
    if (typeof v !== 'number' || !Number.isInteger(v) || v < 0 || v > 255) return undefined;
    octets[i] = v;
  }
  return octets;
}

/** A byte array as a plain list of numbers, as the files store it. */
export function listeDepuisOctets(octets: Uint8Array): number[] {
  // A plain loop: Array.from walks a typed array through its iterator, many times slower.
  const liste = new Array<number>(octets.length);
  for (let i = 0; i < octets.length; i++) liste[i] = octets[i];
  return liste;
}

/** Reads a picked file as UTF-8 text with the web engine's file reader. */
export function lireTexteFichier(fichier: Blob): Promise<string> {
  return new Promise((resoudre, rejeter) => {
    const lecteur = new FileReader();
    lecteur.onload = () => resoudre(String(lecteur.result ?? ''));
    lecteur.onerror = () => rejeter(lecteur.error ?? new Error('lecture impossible'));
    lecteur.readAsText(fichier, 'utf-8');
  });
}
