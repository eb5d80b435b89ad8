// The header: back and menu buttons, the product's icon and name, theme and lock buttons.
import { TEXTES_SESSION } from './messages';
import { useLayoutEffect, useRef } from 'react';
import { TITRE_ENTETE } from '../engine/champs';
import { PRODUIT } from '../engine/definitions';
import type { ClasseEcran } from '../interface/classe-ecran';
import { apresAffichage } from '../interface/apres-affichage';
import { Icone } from '../interface/Icone';
import type { EntreeMenu } from './registre-vues';
import type { Theme } from './theme';
import { ajusterTitreElement, reinitialiserTitreElement } from '../engine/champs/titre-element';

export interface ProprietesEnTete {
  classe: ClasseEcran;
  theme: Theme;
  surBasculerTheme(): void;
  /** Absent before an account is connected (set-up, lock screen): the header shows only the brand. */
  session?: {
    identifiant: string;
    surAccueil: boolean;
    menuOuvert: boolean;
    barreLateraleRepliee: boolean;
    /** Buttons of registered views that ask for a place in the header (wider screens). */
    boutons: readonly EntreeMenu[];
    surVue(vue: string): void;
    surRetour(): void;
    surMenu(): void;
    surBasculerBarreLaterale(): void;
    surVerrouiller(): void;
    /** A secondary device disconnects instead of locking. */
    secondaire?: boolean;
  };
}

export function EnTete({ classe, theme, surBasculerTheme, session }: ProprietesEnTete) {
  const titre = useRef<HTMLHeadingElement>(null);
  const telephone = classe === 'telephone';

  useLayoutEffect(() => {
    const element = titre.current;
    if (element === null) return undefined;
    if (!telephone) {
      reinitialiserTitreElement(element);
      return undefined;
    }
    // The title's own width follows its text: the header's tells when the room changed.
    const entete = element.parentElement ?? element;
    let largeurAjustee = -1;
    const ajuster = () => {
      largeurAjustee = entete.clientWidth;
      ajusterTitreElement(element, TITRE_ENTETE);
      element.style.visibility = '';
    };
    // Fitted once the new page is drawn, the title hidden until then: fitting measures the
    // title again and again, each time laying out whatever changed since. The header may
    // narrow after that (a view mounted later brings a scroll bar): fitted again then.
    element.style.visibility = 'hidden';
    const annuler = apresAffichage(ajuster);
    const observateur =
      typeof ResizeObserver === 'function'
        ? new ResizeObserver(() => {
            if (largeurAjustee >= 0 && entete.clientWidth !== largeurAjustee) ajuster();
          })
        : undefined;
    observateur?.observe(entete);
    window.addEventListener('resize', ajuster);
    return () => {
      annuler();
      observateur?.disconnect();
      element.style.visibility = '';
      window.removeEventListener('resize', ajuster);
    };
  }, [telephone]);

  return (
    <header className="korvex-entete">
      {session && classe === 'tablette' && !session.surAccueil && (
        <button
          type="button"
          className="korvex-entete-bouton"
          data-testid="btn-retour-header"
          aria-label="Retour"
          title="Retour"
          onClick={session.surRetour}
        >
          <Icone nom="chevron-gauche" />
        </button>
      )}
      {session && classe !== 'bureau' && (
        <button
          type="button"
          className={`korvex-bouton-menu${session.menuOuvert ? ' actif' : ''}`}
          data-testid="bouton-menu-mobile"
          aria-label="Menu principal"
          aria-expanded={session.menuOuvert}
          onClick={session.surMenu}
        >
          <Icone nom="menu" />
          <span>Modules</span>
        </button>
      )}
      {session && classe === 'bureau' && (
        <button type="button" className="korvex-bouton-menu" onClick={session.surBasculerBarreLaterale}>
          <Icone nom="menu" />
          <span>{session.barreLateraleRepliee ? 'Afficher menu' : 'Masquer menu'}</span>
        </button>
      )}
      <img
        className="korvex-entete-icone"
        data-testid="logo-app-hdr"
        src="./medias/logos/logo-siphonix-hdr.svg"
        alt={`Logo HDR ${PRODUIT.nom}`}
        width={36}
        height={36}
      />
      {classe === 'bureau' && (
        <img
          className="korvex-entete-marque"
          src="./medias/logos/logo-siphonix-512.png"
          alt="Logo officiel KORVEX"
          height={28}
        />
      )}
      <h1 ref={titre} className="korvex-entete-titre" data-testid="titre-app-header">
        {PRODUIT.nom}
      </h1>
      <div className="korvex-entete-actions">
        {!telephone && (
          <button
            type="button"
            className="korvex-entete-bouton"
            data-testid="bouton-theme"
            aria-label="Changer de thème"
            title="Changer de thème"
            onClick={surBasculerTheme}
          >
            <Icone nom={theme === 'clair' ? 'mode-sombre' : 'mode-clair'} />
          </button>
        )}
        {session &&
          !telephone &&
          session.boutons.map((b) => (
            <button
              key={b.vue}
              type="button"
              className="korvex-entete-bouton"
              data-testid={`bouton-${b.vue}`}
              aria-label={b.libelle}
              title={b.libelle}
              onClick={() => session.surVue(b.vue)}
            >
              <Icone nom={b.icone} />
            </button>
          ))}
        {session && (
          <button
            type="button"
            className="korvex-entete-bouton"
            data-testid="bouton-verrouiller"
            aria-label={TEXTES_SESSION[session.secondaire === true ? 'secondaire' : 'principal'].boutonEnTete}
            title={TEXTES_SESSION[session.secondaire === true ? 'secondaire' : 'principal'].titreEnTete(
              session.identifiant,
            )}
            onClick={session.surVerrouiller}
          >
            <Icone nom="cadenas" />
          </button>
        )}
      </div>
    </header>
  );
}
