// Importing a logo, signature or stamp picked by the user: read as a data URL by the web
// engine's file reader, then stored with its flag on over the settings as shown.
import type { BaseKorvex } from '../../engine/stockage/base';
import {
  DRAPEAU_VISUEL,
  MESSAGE_VISUEL_ILLISIBLE,
  MESSAGE_VISUEL_IMPORTE,
  sauvegarderParametres,
  type MembreVisuel,
  type OrganisationSettings,
  type ResultatParametres,
} from '../parametres-organisation';

/** The file's content as the data URL the reader gives; rejects when it cannot be read. */
export function lireCommeDataUrl(fichier: Blob): Promise<string> {
  return new Promise((resoudre, rejeter) => {
    const lecteur = new FileReader();
    lecteur.onload = () =>
      typeof lecteur.result === 'string' ? resoudre(lecteur.result) : rejeter(new Error('lecture vide'));
    lecteur.onerror = () => rejeter(lecteur.error ?? new Error('lecture impossible'));
    lecteur.onabort = () => rejeter(new Error('lecture interrompue'));
    lecteur.readAsDataURL(fichier);
  });
}

export async function importerVisuelFichier(
  base: BaseKorvex,
  structure: OrganisationSettings,
  membre: MembreVisuel,
  fichier: Blob,
  utilisateur: string,
): Promise<ResultatParametres> {
  let dataUrl: string;
  try {
    dataUrl = await lireCommeDataUrl(fichier);
  } catch {
    return { ok: false, message: MESSAGE_VISUEL_ILLISIBLE };
  }
  const avecImage = { ...structure, [membre]: dataUrl, [DRAPEAU_VISUEL[membre]]: true };
  return sauvegarderParametres(base, avecImage, utilisateur, MESSAGE_VISUEL_IMPORTE);
}
