// Every view and record action of the application. A subsystem declares its views in its own
// `vues.ts` and its record actions beside them; adding a screen or an action is one line here.
import { ACTIONS_FICHE_MOTEUR, type ActionFiche } from '../engine/ecran-module/actions-fiche';
import { creerVuesMoteur } from '../engine/vues';
import { VUES_DOCUMENTS } from '../documents/vues';
import { VUES_AIDE } from '../training/vues';
import type { DefinitionVue } from '../interface/vue';
import { creerRegistre } from './registre-vues';
import { VUES_COQUE } from './vues-coque';

/** Every record action, offered by the module screen's detail view, row sheet and selection bar. */
export const ACTIONS_ENREGISTREES: readonly ActionFiche[] = [...ACTIONS_FICHE_MOTEUR];

export const VUES_ENREGISTREES: readonly DefinitionVue[] = [
  ...VUES_COQUE,
  ...creerVuesMoteur(ACTIONS_ENREGISTREES),
  ...VUES_DOCUMENTS,
  ...VUES_AIDE,
];

export const REGISTRE_APPLICATION = creerRegistre(VUES_ENREGISTREES);
