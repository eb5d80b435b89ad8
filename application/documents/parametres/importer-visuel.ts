// Importing a logo, signature or stamp picked by the user: read as a data URL by the web
// engine's file reader, then stored with its flag on over the settings as shown.
import type { BaseKorvex } from '../../engine/stockage/base';
import type { Resultat } from '../../resultat';
import { importerVisuel, type MembreVisuel, type OrganisationSettings } from '../parametres-organisation';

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

/** The settings screen's import: the shared operation, read with the web engine's file reader. */
export function importerVisuelFichier(
  base: BaseKorvex,
  structure: OrganisationSettings,
  membre: MembreVisuel,
  fichier: Blob,
  utilisateur: string,
): Promise<Resultat<OrganisationSettings>> {
  return importerVisuel(base, structure, membre, fichier, utilisateur, lireCommeDataUrl);
}
