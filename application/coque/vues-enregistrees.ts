// Every view of the application. A subsystem declares its views in its own `vues.ts`; adding
// a screen is one line here.
import { VUES_MOTEUR } from '../engine/vues';
import type { DefinitionVue } from '../interface/vue';
import { creerRegistre } from './registre-vues';
import { VUES_COQUE } from './vues-coque';

export const VUES_ENREGISTREES: readonly DefinitionVue[] = [...VUES_COQUE, ...VUES_MOTEUR];

export const REGISTRE_APPLICATION = creerRegistre(VUES_ENREGISTREES);
