// The documents subsystem's view: the settings screen.
import type { ReactNode } from 'react';
import { obtenirBase } from '../engine/stockage';
import { appliquerAffichage, lireAffichage } from '../interface/affichage-formulaire';
import { definirVue, type DefinitionVue, type ParametresVue, type ProprietesVue } from '../interface/vue';
import type { OrganisationSettings } from './parametres-organisation';
import { EcranParametres } from './parametres/EcranParametres';
import { operationsParametres, type OperationsParametres } from './parametres/operations';
import type { GenreOrientation, OrientationDocument, OrientationsMemorisees } from './parametres/reglages';

const CLE_ORIENTATIONS = 'korvex-doc-orientation-v1';
const RECOMMANDEES: OrientationsMemorisees = { fiche: 'portrait', liste: 'landscape', vierge: 'landscape' };

function estOrientation(valeur: unknown): valeur is OrientationDocument {
  return valeur === 'portrait' || valeur === 'landscape';
}

/** The stored memory, every member checked (the kinds this screen does not edit are kept as stored). */
function lireMemoire(): Record<string, unknown> {
  try {
    const brut: unknown = JSON.parse(localStorage.getItem(CLE_ORIENTATIONS) ?? 'null');
    return typeof brut === 'object' && brut !== null && !Array.isArray(brut) ? (brut as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

function lireOrientations(): OrientationsMemorisees {
  const m = lireMemoire();
  const membre = (genre: GenreOrientation) => (estOrientation(m[genre]) ? m[genre] : RECOMMANDEES[genre]);
  return { fiche: membre('fiche'), liste: membre('liste'), vierge: membre('vierge') };
}

function choisirOrientation(genre: GenreOrientation, orientation: OrientationDocument): OrientationsMemorisees {
  const m = lireMemoire();
  const contrat = estOrientation(m.contrat) ? m.contrat : 'portrait';
  try {
    localStorage.setItem(
      CLE_ORIENTATIONS,
      JSON.stringify({ ...lireOrientations(), contrat, [genre]: orientation, derniere: orientation }),
    );
  } catch {
    // A refused write keeps the screen's choice for this visit only.
  }
  return { ...lireOrientations(), [genre]: orientation };
}

function reinitialiserOrientations(): OrientationsMemorisees {
  try {
    localStorage.removeItem(CLE_ORIENTATIONS);
  } catch {
    // Nothing stored to forget.
  }
  return RECOMMANDEES;
}

/** The store is opened on first use; every operation waits for it. */
function operationsDiffereees(identifiant: string): OperationsParametres {
  const ops = () => obtenirBase().then((base) => operationsParametres(base, identifiant));
  return {
    enregistrer: async (structure, message) => (await ops()).enregistrer(structure, message),
    importerVisuel: async (structure, membre, fichier) => (await ops()).importerVisuel(structure, membre, fichier),
    chargerExemples: async () => (await ops()).chargerExemples(),
    effacerExemples: async () => (await ops()).effacerExemples(),
  };
}

function VueParametres(p: ProprietesVue) {
  const parametres = p.parametresOrganisation as unknown as ParametresVue<OrganisationSettings>;
  const compteId = p.utilisateur.id;
  // The orientation selectors and the backup buttons come with the documents' viewer and the
  // backups: until then the rows show their kind and the reset only.
  const aucunSelecteur = (): ReactNode => null;
  return (
    <EcranParametres
      structure={parametres.actuels}
      surStructure={parametres.remplacer}
      operations={operationsDiffereees(p.utilisateur.identifiant)}
      surParametresEnregistres={parametres.enregistres}
      surDonneesChangees={p.surDonneesChangees}
      classeEcran={p.classe}
      telephone={p.appareilTelephone}
      affichage={lireAffichage(p.appareilTelephone, compteId)}
      appliquerAffichage={(v) => appliquerAffichage(v, p.appareilTelephone, compteId)}
      orientations={lireOrientations()}
      choisirOrientation={choisirOrientation}
      reinitialiserOrientations={reinitialiserOrientations}
      selecteurOrientation={aucunSelecteur}
      sauvegardes={null}
    />
  );
}

export const VUES_DOCUMENTS: readonly DefinitionVue[] = [
  definirVue({
    id: 'parametres',
    titreDefaut: 'Paramètres',
    barreContextuelle: true,
    barreBas: false,
    boutonAccueil: true,
    protegeSaisie: false,
    autorisee: (d) => d.peutGererParametres,
    surSecondaire: false,
    menus: {
      icone: 'parametres',
      ordre: 10,
      tiroir: { section: 'outils', libelle: 'Paramètres' },
      plus: { section: 'outils', libelle: 'Paramètres' },
      enTete: 'Paramètres',
    },
    composant: VueParametres,
  }),
];
