// The working application: header, menus, side bar, the current view with its bar, the
// pending-navigation dialog and the bottom bar. Every view and menu entry comes from the registry.
import { startTransition, useEffect, useState } from 'react';
import type { Compte } from '../access/compte';
import type { ClasseEcran } from '../interface/classe-ecran';
import { BarreRetour } from '../interface/BarreRetour';
import { demanderRetour } from '../interface/evenements-retour';
import { Icone } from '../interface/Icone';
import type { DroitsVue, ParametresVue, ProprietesVue, SectionMenu } from '../interface/vue';
import { ContexteCoqueReact, type ContexteCoque } from './contexte-coque';
import type { DepotCoque } from './depot-coque';
import { DialogueProtection } from './DialogueProtection';
import { EnTete } from './EnTete';
import { TEXTES_SESSION } from './messages';
import { FeuillePlus, TiroirModules, type EntreesVuesMenus } from './Menus';
import { BarreBas, BarreLaterale } from './Navigation';
import {
  barreBasVisible,
  VUE_ACCUEIL,
  type ActionNavigation,
  type Destination,
  type EtatNavigation,
} from './navigation';
import { VUE_MODULE } from './historique';
import { entreesMenu, type Menu, type RegistreVues } from './registre-vues';
import type { PartageCoque } from './usePartagePrincipal';
import type { Session } from './useSession';

/** What the working application reads of the session, on either device. */
export type SessionAffichee = Pick<
  Session,
  'theme' | 'basculerTheme' | 'structure' | 'compteurs' | 'totaux' | 'rafraichirCompteurs' | 'remplacerStructure'
>;
import type { OrganisationSettings } from '../documents/parametres-organisation';
import { BanniereModeFormation } from '../training/EcranFormation';
import { VUE_AIDE } from '../training/vues';

export interface ProprietesApplicationConnectee {
  /** The principal device's store; absent on a secondary device, which loads no examples. */
  depot?: Pick<DepotCoque, 'chargerExemples'>;
  registre: RegistreVues;
  session: SessionAffichee;
  compte: Compte;
  droits: DroitsVue;
  nav: EtatNavigation;
  envoyer(action: ActionNavigation): void;
  classe: ClasseEcran;
  modeFormation: boolean;
  appareilTelephone: boolean;
  /** On a secondary device: the snapshot's tables, the Mutation sender and the banner above the header. */
  secondaire?: boolean;
  tablesExternes?: ProprietesVue['tablesExternes'];
  envoyerMutation?: ProprietesVue['envoyerMutation'];
  banniere?: React.ReactNode;
  basculerFormation(actif: boolean, moduleId?: string): void;
  partage: PartageCoque;
  /** Under the lock screen: only the current view stays mounted, hidden and inert, for its account. */
  suspendue?: boolean;
  surVerrouiller(): void;
}

const SECTIONS: readonly SectionMenu[] = ['navigation', 'outils'];

/** The entries of the registered views in every menu section, for the connected account. */
function entreesParSection(registre: RegistreVues, menu: Menu, droits: DroitsVue, secondaire: boolean) {
  return Object.fromEntries(SECTIONS.map((s) => [s, entreesMenu(registre, menu, droits, secondaire, s)])) as Record<
    SectionMenu,
    ReturnType<typeof entreesMenu>
  >;
}

/** What the current view and the dashboard receive from the shell. */
function preparerVue(
  p: ProprietesApplicationConnectee,
  secondaire: boolean,
  versModule: (moduleId: string) => void,
  versVue: (vue: string, parametres?: unknown) => void,
): { contexteCoque: ContexteCoque; proprietesVue: ProprietesVue } {
  const { registre, session, compte, droits, nav, envoyer, classe } = p;
  const contexteCoque: ContexteCoque = {
    structure: session.structure,
    compteurs: session.compteurs,
    totaux: session.totaux,
    ouvrirVue: versVue,
    chargerExemples:
      droits.peutEcrire && !secondaire && p.depot !== undefined
        ? async () => {
            await p.depot?.chargerExemples(compte.identifiant);
            await session.rafraichirCompteurs();
          }
        : undefined,
    ouvrirModule: versModule,
    ouvrirAide: registre.vue(VUE_AIDE) !== undefined ? () => versVue(VUE_AIDE) : undefined,
  };
  const parametresOrganisation: ParametresVue<OrganisationSettings> = {
    actuels: session.structure,
    remplacer: session.remplacerStructure,
    enregistres: (structure) => {
      session.remplacerStructure(structure);
      p.partage.cycleMaintenant();
    },
  };
  const proprietesVue: ProprietesVue = {
    utilisateur: { id: compte.id, identifiant: compte.identifiant, nomComplet: compte.nom_complet, role: compte.role },
    droits,
    secondaire,
    modeFormation: p.modeFormation,
    classe,
    appareilTelephone: p.appareilTelephone,
    tablesExternes: p.tablesExternes,
    envoyerMutation: p.envoyerMutation,
    structure: session.structure,
    parametresOrganisation: parametresOrganisation as unknown as ParametresVue,
    partage: p.partage.etat,
    basculerFormation: p.basculerFormation,
    moduleCourant: nav.moduleId,
    parametres: nav.parametres,
    naviguer: (demande) => versVue(demande.vue, demande.parametres),
    ouvrirModule: versModule,
    surDonneesChangees: () => {
      void session.rafraichirCompteurs();
      p.partage.cycleMaintenant();
    },
    surModificationsEnCours: (modifie) => envoyer({ type: 'formulaireModifie', modifie }),
    surSousVueChangee: (sousVue) => envoyer({ type: 'sousVue', sousVue }),
  };
  return { contexteCoque, proprietesVue };
}

export function ApplicationConnectee(p: ProprietesApplicationConnectee) {
  const { registre, session, compte, droits, nav, envoyer, classe } = p;
  // The frame is drawn first; the view follows as a render the browser may interrupt, so that
  // a sign-in does not hold the page in one long task while the whole screen is built.
  const [vueMontee, setVueMontee] = useState(false);
  useEffect(() => startTransition(() => setVueMontee(true)), []);
  const visible = p.suspendue !== true;
  const secondaire = p.secondaire === true;
  const contexteNavigation = { droits, secondaire, registre };
  const naviguer = (destination: Destination) =>
    envoyer({ type: 'naviguer', destination, contexte: contexteNavigation });
  const versModule = (moduleId: string) => naviguer({ type: 'module', moduleId });
  const versVue = (vue: string, parametres?: unknown) => naviguer({ type: 'vue', vue, parametres });
  const moduleActif = nav.vue === VUE_MODULE ? nav.moduleId : null;
  const surAccueil = nav.vue === VUE_ACCUEIL;
  const menus: EntreesVuesMenus = {
    tiroir: entreesParSection(registre, 'tiroir', droits, secondaire),
    plus: entreesParSection(registre, 'plus', droits, secondaire),
  };
  const actionsMenus = {
    theme: session.theme,
    vues: menus,
    vueActive: nav.vue,
    moduleActif,
    surVue: (vue: string) => versVue(vue),
    surModule: versModule,
    surBasculerTheme: () => {
      session.basculerTheme();
      envoyer({ type: 'fermerMenus' });
    },
    surVerrouiller: p.surVerrouiller,
    textesSession: TEXTES_SESSION[secondaire ? 'secondaire' : 'principal'],
    surFermer: () => envoyer({ type: 'fermerMenus' }),
  };
  const { contexteCoque, proprietesVue } = preparerVue(p, secondaire, versModule, versVue);
  const vue = registre.vue(nav.vue);
  const Composant = vue?.composant;

  return (
    <div className={`korvex-application classe-${classe}`} hidden={!visible} inert={!visible}>
      {visible && p.banniere}
      {visible && p.modeFormation && <BanniereModeFormation surQuitter={() => p.basculerFormation(false)} />}
      {visible && (
        <EnTete
          classe={classe}
          theme={session.theme}
          surBasculerTheme={session.basculerTheme}
          session={{
            identifiant: compte.identifiant,
            surAccueil,
            menuOuvert: nav.tiroirOuvert,
            barreLateraleRepliee: nav.barreLateraleRepliee,
            boutons: entreesMenu(registre, 'enTete', droits, secondaire),
            surVue: (id) => versVue(id),
            surRetour: demanderRetour,
            surMenu: () => envoyer({ type: 'basculerTiroir' }),
            surBasculerBarreLaterale: () => envoyer({ type: 'basculerBarreLaterale' }),
            surVerrouiller: p.surVerrouiller,
            secondaire,
          }}
        />
      )}
      {visible && nav.tiroirOuvert && classe !== 'bureau' && <TiroirModules {...actionsMenus} />}
      <div className="korvex-corps">
        {visible && classe !== 'telephone' && !(classe === 'bureau' && nav.barreLateraleRepliee) && (
          <BarreLaterale
            classe={classe}
            vues={entreesParSection(registre, 'barreLaterale', droits, secondaire)}
            vueActive={nav.vue}
            moduleActif={moduleActif}
            surVue={(id) => versVue(id)}
            surModule={versModule}
          />
        )}
        <main className="korvex-principal">
          {visible && vue?.barreContextuelle && (
            <BarreRetour
              classe="korvex-barre-vue"
              testId="barre-contextuelle-ecran"
              classeBouton="korvex-bouton discret"
              testIdRetour="btn-retour-contextuel"
              surRetour={demanderRetour}
            >
              <h2>{vue.titreDefaut}</h2>
              {vue.boutonAccueil && (
                <button
                  type="button"
                  className="korvex-bouton discret"
                  data-testid="btn-accueil-contextuel"
                  onClick={() => versVue(VUE_ACCUEIL)}
                >
                  <Icone nom="accueil" />
                  Accueil
                </button>
              )}
            </BarreRetour>
          )}
          <ContexteCoqueReact.Provider value={contexteCoque}>
            {Composant && vueMontee && (
              <Composant
                key={`${nav.vue}-${nav.entree}-${p.modeFormation ? 'formation' : 'operationnel'}`}
                {...proprietesVue}
              />
            )}
          </ContexteCoqueReact.Provider>
        </main>
      </div>
      {visible && nav.enAttente !== null && (
        <DialogueProtection
          surContinuer={() => envoyer({ type: 'continuerSaisie' })}
          surQuitter={() => envoyer({ type: 'quitterSansEnregistrer' })}
        />
      )}
      {visible && nav.plusOuvert && classe === 'telephone' && <FeuillePlus {...actionsMenus} />}
      {visible && classe === 'telephone' && barreBasVisible(nav, registre) && (
        <BarreBas
          moduleActif={moduleActif}
          plusOuvert={nav.plusOuvert}
          surModule={versModule}
          surPlus={() => envoyer({ type: 'basculerPlus' })}
        />
      )}
    </div>
  );
}
