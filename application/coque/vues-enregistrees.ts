// Every view and record action of the application. A subsystem declares its views in its own
// `vues.ts` and its record actions beside them; adding a screen or an action is one line here.
import { ACTIONS_FICHE_MOTEUR, type ActionFiche } from '../engine/ecran-module/actions-fiche';
import { ACTIONS_DOCUMENTS, OUTIL_DOCUMENTS } from '../documents/actions-module';
import { usePresentationAlignement } from '../documents/alignement-liste';
import { creerVuesMoteur } from '../engine/vues';
import { telechargerTitre } from '../training/telecharger-titre';
import { creerVueFormation, VUES_AIDE } from '../training/vues';
import type { DefinitionVue } from '../interface/vue';
import { VUES_RAPPORTS } from '../rapports/vues';
import { VUES_SURETE } from '../safety/vues';
import { vueEquipe } from './vue-equipe';
import { VUES_PARAMETRES } from './vue-parametres';
import { creerRegistre } from './registre-vues';
import { VUES_COQUE } from './vues-coque';

/** Every record action, offered by the module screen's detail view, row sheet and selection bar. */
export const ACTIONS_ENREGISTREES: readonly ActionFiche[] = [...ACTIONS_FICHE_MOTEUR, ...ACTIONS_DOCUMENTS];

export const VUES_ENREGISTREES: readonly DefinitionVue[] = [
  ...VUES_COQUE,
  ...VUES_RAPPORTS,
  ...creerVuesMoteur(ACTIONS_ENREGISTREES, {
    outilsListe: [OUTIL_DOCUMENTS],
    presentationListe: usePresentationAlignement,
  }),
  ...VUES_PARAMETRES,
  vueEquipe,
  ...VUES_SURETE,
  ...VUES_AIDE,
  creerVueFormation(telechargerTitre),
];

export const REGISTRE_APPLICATION = creerRegistre(VUES_ENREGISTREES);
