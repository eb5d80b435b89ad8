// Small fixtures shared by the document tests: a module of known fields and records.
import type { Fiche, FieldDefinition, ModuleDefinition } from '../engine/definitions/types';
import { fusionnerParametres, type OrganisationSettings } from './parametres-organisation';
import type { MagasinTextes } from './stockage-local';

export function magasinMemoire(initial: Record<string, string> = {}): MagasinTextes & { donnees: Map<string, string> } {
  const donnees = new Map(Object.entries(initial));
  return {
    donnees,
    getItem: (cle) => donnees.get(cle) ?? null,
    setItem: (cle, valeur) => void donnees.set(cle, valeur),
    removeItem: (cle) => void donnees.delete(cle),
  };
}

export function moduleEssai(champs: FieldDefinition[], colonnes: string[]): ModuleDefinition {
  return {
    id: 'module9',
    nom: 'Essais',
    icone: 'liste',
    table: 'essais',
    objetCentral: 'Essai',
    champs,
    colonnes,
    indicateurs: [],
    documents: [],
    parametres: [],
  };
}

export function ficheEssai(id: string, valeurs: Record<string, unknown>): Fiche {
  return {
    id,
    op_uuid: `op-${id}`,
    cree_le: '2026-11-26T08:00:00.000Z',
    modifie_le: '2026-11-26T08:00:00.000Z',
    version_enregistrement: 1,
    est_exemple: false,
    est_formation: false,
    ...valeurs,
  };
}

export const STRUCTURE_ESSAI: OrganisationSettings = fusionnerParametres({
  nomOrganisme: 'Plomberie Mbemba & Fils',
  villeSignature: 'Pointe-Noire',
  signataireNom: 'Jean Mbemba',
  signataireTitre: 'M.',
});

export const MAINTENANT = new Date(2026, 10, 26, 10, 30);
