// What the settings screen stores, behind one small interface so the screen can be tried on
// a store made for the test. Every operation answers with the sentence the screen shows.
import { echec, succes, texteErreur, type Resultat } from '../../resultat';
import type { BaseKorvex } from '../../engine/stockage/base';
import { chargerExemples, effacerExemples } from '../../engine/stockage/exemples';
import { sauvegarderParametres, type MembreVisuel, type OrganisationSettings } from '../parametres-organisation';
import { importerVisuelFichier } from './importer-visuel';
import { MESSAGES_PARAMETRES } from './messages';

export interface OperationsParametres {
  /** Writes the whole record with its "MAJ_PARAMETRES" journal line. */
  enregistrer(structure: OrganisationSettings, message?: string): Promise<Resultat<OrganisationSettings>>;
  /** Reads the image as a data URL and stores the record with it and its flag on. */
  importerVisuel(
    structure: OrganisationSettings,
    membre: MembreVisuel,
    fichier: Blob,
  ): Promise<Resultat<OrganisationSettings>>;
  chargerExemples(): Promise<Resultat<number>>;
  effacerExemples(): Promise<Resultat<number>>;
}

/** The operations on the principal device's store, journaled under the connected user. */
export function operationsParametres(base: BaseKorvex, identifiant: string): OperationsParametres {
  return {
    enregistrer: (structure, message) => sauvegarderParametres(base, structure, identifiant, message),
    importerVisuel: (structure, membre, fichier) =>
      importerVisuelFichier(base, structure, membre, fichier, identifiant),
    chargerExemples: async () => {
      try {
        const nombre = await chargerExemples(base, identifiant);
        return succes(nombre, MESSAGES_PARAMETRES.exemplesCrees(nombre));
      } catch (erreur) {
        return echec(MESSAGES_PARAMETRES.generationImpossible(texteErreur(erreur)));
      }
    },
    effacerExemples: async () => {
      try {
        const nombre = await effacerExemples(base, identifiant);
        return succes(nombre, MESSAGES_PARAMETRES.exemplesSupprimes(nombre));
      } catch (erreur) {
        return echec(MESSAGES_PARAMETRES.effacementImpossible(texteErreur(erreur)));
      }
    },
  };
}
