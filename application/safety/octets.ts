// Bytes, texts and base64 for the files this subsystem writes and reads.

const TAILLE_BLOC = 0x8000;

/** Base64 of a text's UTF-8 bytes. Files here are mostly ASCII, which needs no encoding step. */
export function base64Utf8(texte: string): string {
  if (!/[^\x00-\x7f]/.test(texte)) {
    // Slices of a multiple of 3 characters encode without padding in the middle.
    const morceaux: string[] = [];
    const pas = TAILLE_BLOC * 3;
    for (let i = 0; i < texte.length; i += pas) morceaux.push(btoa(texte.slice(i, i + pas)));
    return morceaux.join('');
  }
  const octets = new TextEncoder().encode(texte);
  const morceaux: string[] = [];
  for (let i = 0; i < octets.length; i += TAILLE_BLOC * 3) {
    const bloc = octets.subarray(i, i + TAILLE_BLOC * 3);
    let binaire = '';
    for (let j = 0; j < bloc.length; j += TAILLE_BLOC) {
      binaire += String.fromCharCode(...bloc.subarray(j, j + TAILLE_BLOC));
    }
    morceaux.push(btoa(binaire));
  }
  return morceaux.join('');
}

/** The bytes of a list read from an untrusted file, or nothing when one entry is not a byte. */
export function octetsDepuisListe(
  valeur: unknown,
  longueur?: { exacte?: number; min?: number },
): Uint8Array | undefined {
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
  return Array.from(octets);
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
