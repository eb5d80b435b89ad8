// The application's root: start-up, the choice of screen, and the frame of the working application.
import './coque.css';
import { useCallback, useEffect, useLayoutEffect, useReducer, useRef, useState } from 'react';
import { creerCompteProprietaire, compteDeSession, comptePreselectionne, type Compte } from '../access/compte';
import { EcranVerrouillage } from '../access/EcranVerrouillage';
import { useSurveillanceInactivite } from '../access/inactivite';
import { InstallationProprietaire } from '../access/InstallationProprietaire';
import { PARAMETRES_DEFAUT, type OrganisationSettings } from '../documents/parametres-organisation';
import { RAISONS_VERROUILLAGE } from '../access/messages';
import { droits as droitsDuRole } from '../access/roles';
import { effacerSessionUid, ecrireSessionUid, lireSessionUid } from '../access/session';
import { MODULES, PRODUIT } from '../engine/definitions';
import { rechargerAffichage } from './affichage-formulaire';
import { BarreContextuelle } from './BarreContextuelle';
import type { DepotCoque } from './depot-coque';
import { DialogueProtection } from './DialogueProtection';
import { EnTete } from './EnTete';
import { FeuillePlus, TiroirModules } from './Menus';
import { BarreBas, BarreLaterale } from './Navigation';
import { barreBasVisible, etatNavigationInitial, reduireNavigation, type Destination } from './navigation';
import { ENVIRONNEMENT_PAGE, executerRetour } from './retour';
import { TableauDeBord } from './TableauDeBord';
import { appliquerTheme, themeAppareil, themeCompte, themeInverse, type Theme } from './theme';
import { useDisposition } from './useDisposition';
import { EcranModule } from '../engine/ecran-module/EcranModule';
import { definitionVue } from './vues';
import { EVENEMENT_RETOUR, demanderRetour } from '../interface/evenements-retour';

const PREMIER_MODULE = MODULES[0].id;

interface Verrou {
  readonly verrouille: boolean;
  readonly raison: string;
}

export function Coque({ depot }: { depot: DepotCoque }) {
  const [pret, setPret] = useState(false);
  const [comptes, setComptes] = useState<readonly Compte[]>([]);
  const [compte, setCompte] = useState<Compte | null>(null);
  const [verrou, setVerrou] = useState<Verrou>({ verrouille: false, raison: '' });
  const [structure, setStructure] = useState<OrganisationSettings>(PARAMETRES_DEFAUT);
  const [compteurs, setCompteurs] = useState<Readonly<Record<string, number>>>({});
  const [theme, setTheme] = useState<Theme>(themeAppareil);
  const [nav, envoyer] = useReducer(reduireNavigation, PREMIER_MODULE, etatNavigationInitial);
  const disposition = useDisposition();
  const derniereActivite = useRef(Date.now());
  const navActuelle = useRef(nav);
  navActuelle.current = nav;

  const connecte = compte !== null && !verrou.verrouille;
  const droits = droitsDuRole(compte?.role);
  const contexteDroits = { droits, secondaire: false };

  const rafraichirCompteurs = useCallback(async () => {
    setCompteurs(await depot.compterFiches());
  }, [depot]);

  // The theme and form density follow the account that connects.
  const connecter = useCallback((c: Compte) => {
    ecrireSessionUid(c.id);
    derniereActivite.current = Date.now();
    setCompte(c);
    setVerrou({ verrouille: false, raison: '' });
    const themeDuCompte = themeCompte(c.id);
    setTheme(themeDuCompte);
    appliquerTheme(themeDuCompte, c.id);
    envoyer({ type: 'reinitialiser', premierModule: PREMIER_MODULE });
  }, []);

  const verrouiller = useCallback((raison: string) => {
    effacerSessionUid();
    setVerrou({ verrouille: true, raison });
    envoyer({ type: 'fermerMenus' });
  }, []);

  // Start-up, once.
  const demarre = useRef(false);
  useEffect(() => {
    if (demarre.current) return;
    demarre.current = true;
    void (async () => {
      const lus = await depot.listerComptes();
      setComptes(lus);
      if (lus.length > 0) {
        const deSession = compteDeSession(lus, lireSessionUid());
        if (deSession !== undefined) connecter(deSession);
        else {
          setCompte(comptePreselectionne(lus) ?? null);
          setVerrou({ verrouille: true, raison: RAISONS_VERROUILLAGE.demarrage });
        }
      }
      setStructure(await depot.lireStructure());
      await rafraichirCompteurs();
      setPret(true);
    })();
  }, [depot, connecter, rafraichirCompteurs]);

  useEffect(() => {
    rechargerAffichage(disposition.telephone, connecte ? compte.id : undefined);
  }, [disposition.telephone, connecte, compte]);

  // The page starts light; the device's or the account's theme shows as soon as it is known.
  useLayoutEffect(() => document.documentElement.setAttribute('data-theme', theme), [theme]);

  useSurveillanceInactivite(connecte, derniereActivite, verrouiller);

  // Every move starts at the top of the page; the module screen restores its list's scroll later.
  useLayoutEffect(() => {
    if (nav.entree > 0) window.scrollTo(0, 0);
  }, [nav.entree]);

  // Arriving at the dashboard recounts.
  useEffect(() => {
    if (connecte && nav.vue === 'accueil' && nav.entree > 0) void rafraichirCompteurs();
  }, [connecte, nav.vue, nav.entree, rafraichirCompteurs]);

  useEffect(() => {
    if (!connecte) return undefined;
    const retour = () => executerRetour(navActuelle.current, ENVIRONNEMENT_PAGE, envoyer);
    const clavier = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      const etat = navActuelle.current;
      if (etat.enAttente !== null) envoyer({ type: 'continuerSaisie' });
      else if (etat.tiroirOuvert || etat.plusOuvert) envoyer({ type: 'fermerMenus' });
    };
    window.addEventListener(EVENEMENT_RETOUR, retour);
    window.addEventListener('keydown', clavier);
    return () => {
      window.removeEventListener(EVENEMENT_RETOUR, retour);
      window.removeEventListener('keydown', clavier);
    };
  }, [connecte]);

  const basculerTheme = () => {
    const nouveau = themeInverse(theme);
    setTheme(nouveau);
    appliquerTheme(nouveau, connecte ? compte.id : undefined);
  };

  const creerProprietaire = async (identifiant: string, pin: string, nouvelle: OrganisationSettings) => {
    const proprietaire = await creerCompteProprietaire(identifiant, pin, nouvelle.signataireNom);
    await depot.creerProprietaire(proprietaire, nouvelle);
    setComptes([proprietaire]);
    setStructure(nouvelle);
    connecter(proprietaire);
    await rafraichirCompteurs();
  };

  if (!pret) return <p className="korvex-chargement">Chargement de {PRODUIT.nom}...</p>;

  const enteteSimple = <EnTete classe={disposition.classe} theme={theme} surBasculerTheme={basculerTheme} />;
  if (comptes.length === 0) {
    return (
      <>
        {enteteSimple}
        <InstallationProprietaire surCreation={creerProprietaire} />
      </>
    );
  }
  if (!connecte) {
    return (
      <>
        {enteteSimple}
        <EcranVerrouillage
          comptes={comptes}
          raison={verrou.raison}
          identifiantRetenu={compte?.identifiant}
          surConnexion={(c) => {
            connecter(c);
            void rafraichirCompteurs();
          }}
        />
      </>
    );
  }

  const naviguer = (destination: Destination) => envoyer({ type: 'naviguer', destination, contexte: contexteDroits });
  const versModule = (moduleId: string) => naviguer({ type: 'module', moduleId });
  const versAccueil = () => naviguer({ type: 'vue', vue: 'accueil' });
  const vue = definitionVue(nav.vue);
  const moduleActif = nav.vue === 'module' ? nav.moduleId : null;
  const surAccueil = nav.vue === 'accueil';
  const actionsMenus = {
    theme,
    moduleActif,
    surAccueil,
    surModule: versModule,
    surTableauDeBord: versAccueil,
    surBasculerTheme: () => {
      basculerTheme();
      envoyer({ type: 'fermerMenus' });
    },
    surVerrouiller: () => verrouiller(RAISONS_VERROUILLAGE.manuel),
    surFermer: () => envoyer({ type: 'fermerMenus' }),
  };
  const classe = disposition.classe;

  return (
    <div className={`korvex-application classe-${classe}`}>
      <EnTete
        classe={classe}
        theme={theme}
        surBasculerTheme={basculerTheme}
        session={{
          identifiant: compte.identifiant,
          surAccueil,
          menuOuvert: nav.tiroirOuvert,
          barreLateraleRepliee: nav.barreLateraleRepliee,
          surRetour: demanderRetour,
          surMenu: () => envoyer({ type: 'basculerTiroir' }),
          surBasculerBarreLaterale: () => envoyer({ type: 'basculerBarreLaterale' }),
          surVerrouiller: () => verrouiller(RAISONS_VERROUILLAGE.manuel),
        }}
      />
      {nav.tiroirOuvert && classe !== 'bureau' && <TiroirModules {...actionsMenus} />}
      <div className="korvex-corps">
        {classe !== 'telephone' && !(classe === 'bureau' && nav.barreLateraleRepliee) && (
          <BarreLaterale
            classe={classe}
            moduleActif={moduleActif}
            surAccueil={surAccueil}
            surModule={versModule}
            surTableauDeBord={versAccueil}
          />
        )}
        <main className="korvex-principal">
          {vue.barreContextuelle && (
            <BarreContextuelle
              titre={vue.titreDefaut}
              boutonAccueil={vue.boutonAccueil}
              surRetour={demanderRetour}
              surAccueil={versAccueil}
            />
          )}
          {nav.vue === 'accueil' && (
            <TableauDeBord
              classe={classe}
              structure={structure}
              nomComplet={compte.nom_complet}
              role={compte.role}
              compteurs={compteurs}
              surChargerExemples={
                droits.peutEcrire
                  ? async () => {
                      await depot.chargerExemples(compte.identifiant);
                      await rafraichirCompteurs();
                    }
                  : undefined
              }
              surOuvrirModule={versModule}
            />
          )}
          {nav.vue === 'module' && (
            <EcranModule
              key={`${nav.moduleId}-${nav.entree}`}
              moduleId={nav.moduleId}
              utilisateur={compte.identifiant}
              droits={droits}
              devise={structure.devise}
              structure={structure}
              modeFormation={false}
              classeEcran={classe}
              surDonneesChangees={() => void rafraichirCompteurs()}
              surModificationsEnCours={(modifie) => envoyer({ type: 'formulaireModifie', modifie })}
              surVueChangee={(sousVue) => envoyer({ type: 'sousVue', sousVue })}
            />
          )}
        </main>
      </div>
      {nav.enAttente !== null && (
        <DialogueProtection
          surContinuer={() => envoyer({ type: 'continuerSaisie' })}
          surQuitter={() => envoyer({ type: 'quitterSansEnregistrer' })}
        />
      )}
      {nav.plusOuvert && classe === 'telephone' && <FeuillePlus {...actionsMenus} />}
      {classe === 'telephone' && barreBasVisible(nav) && (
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
