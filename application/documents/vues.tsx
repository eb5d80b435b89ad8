// The documents subsystem's view: the settings screen.
import type { ComponentType, ReactNode } from 'react';
import { obtenirBase } from '../engine/stockage';
import { appliquerAffichage, lireAffichage } from '../interface/affichage-formulaire';
import { definirVue, type DefinitionVue, type ParametresVue, type ProprietesVue } from '../interface/vue';
import type { OrganisationSettings } from './parametres-organisation';
import { EcranParametres } from './parametres/EcranParametres';
import { operationsParametres, type OperationsParametres } from './parametres/operations';
import type { GenreOrientation, OrientationDocument, OrientationsMemorisees } from './parametres/reglages';
import {
  choisirOrientation,
  lireMemoireOrientation,
  reinitialiserOrientation,
  type OrientationMemory,
} from './orientation';
import { SelecteurOrientation } from './SelecteurOrientation';

/** The remembered orientations of the three kinds this screen edits. */
function orientations(memoire: OrientationMemory): OrientationsMemorisees {
  return { fiche: memoire.fiche, liste: memoire.liste, vierge: memoire.vierge };
}

function selecteur(
  genre: GenreOrientation,
  prefixe: string,
  valeur: OrientationDocument,
  surChoix: (o: OrientationDocument) => void,
): ReactNode {
  return <SelecteurOrientation type={genre} prefixe={prefixe} valeur={valeur} surChoix={surChoix} />;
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

/** What the settings screen embeds from the safety subsystem, given by the shell. */
export type SectionSauvegardes = ComponentType<{
  readonly utilisateur: string;
  readonly parametres: ParametresVue<OrganisationSettings>;
  readonly surDonneesChangees: () => void;
  readonly surMessage: (message: string) => void;
}>;

const vueParametres = (Sauvegardes: SectionSauvegardes) =>
  function VueParametres(p: ProprietesVue) {
    const parametres = p.parametresOrganisation as unknown as ParametresVue<OrganisationSettings>;
    const compteId = p.utilisateur.id;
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
        orientations={orientations(lireMemoireOrientation())}
        choisirOrientation={(genre, o) => orientations(choisirOrientation(genre, o))}
        reinitialiserOrientations={() => orientations(reinitialiserOrientation())}
        selecteurOrientation={selecteur}
        sauvegardes={(surMessage) => (
          <Sauvegardes
            utilisateur={p.utilisateur.identifiant}
            parametres={parametres}
            surDonneesChangees={p.surDonneesChangees}
            surMessage={surMessage}
          />
        )}
      />
    );
  };

/** The settings view, with the backup buttons the shell hands over. */
export const creerVuesDocuments = (sauvegardes: SectionSauvegardes): DefinitionVue[] => [
  definirVue({
    id: 'parametres',
    titreDefaut: 'Paramètres',
    autorisee: (d) => d.peutGererParametres,
    menus: {
      icone: 'parametres',
      ordre: 10,
      tiroir: { section: 'outils', libelle: 'Paramètres' },
      plus: { section: 'outils', libelle: 'Paramètres' },
      enTete: 'Paramètres',
    },
    composant: vueParametres(sauvegardes),
  }),
];
