// The menus of phones and tablets: the modules drawer and the "Plus" sheet.
import { useEffect, useRef, type ReactNode } from 'react';
import { MODULES, nomCourtModule } from '../engine/definitions';
import { Icone } from '../interface/Icone';
import type { Theme } from './theme';

interface ActionsMenus {
  theme: Theme;
  moduleActif: string | null;
  surAccueil: boolean;
  surModule(moduleId: string): void;
  surTableauDeBord(): void;
  surBasculerTheme(): void;
  surVerrouiller(): void;
  surFermer(): void;
}

function Entree({
  icone,
  libelle,
  actif,
  testId,
  surClic,
}: {
  icone: string;
  libelle: string;
  actif?: boolean;
  testId?: string;
  surClic(): void;
}) {
  return (
    <li>
      <button
        type="button"
        className={`korvex-entree-menu${actif ? ' actif' : ''}`}
        aria-current={actif ? 'page' : undefined}
        data-testid={testId}
        onClick={surClic}
      >
        <Icone nom={icone} />
        <span>{libelle}</span>
      </button>
    </li>
  );
}

function Section({ titre, children }: { titre: string; children: ReactNode }) {
  return (
    <section className="korvex-section-menu">
      <h2>{titre}</h2>
      <ul>{children}</ul>
    </section>
  );
}

/** A menu over the page: a tap on the backdrop closes it, focus goes to its first entry. */
function Panneau({
  classe,
  libelle,
  testId,
  surFermer,
  children,
}: {
  classe: string;
  libelle: string;
  testId: string;
  surFermer(): void;
  children: ReactNode;
}) {
  const panneau = useRef<HTMLElement>(null);
  useEffect(() => {
    panneau.current?.querySelector<HTMLButtonElement>('button')?.focus();
  }, []);
  return (
    <div className="korvex-voile" onClick={surFermer}>
      <nav
        ref={panneau}
        className={classe}
        aria-label={libelle}
        data-testid={testId}
        onClick={(e) => e.stopPropagation()}
      >
        {children}
      </nav>
    </div>
  );
}

const libelleTheme = (theme: Theme) => (theme === 'clair' ? 'Mode sombre' : 'Mode clair');
const iconeTheme = (theme: Theme) => (theme === 'clair' ? 'mode-sombre' : 'mode-clair');

export function TiroirModules(p: ActionsMenus) {
  return (
    <Panneau classe="korvex-tiroir" libelle="Menu principal" testId="drawer-modules" surFermer={p.surFermer}>
      <Section titre="Navigation">
        <Entree icone="accueil" libelle="Tableau de bord" actif={p.surAccueil} surClic={p.surTableauDeBord} />
      </Section>
      <Section titre="Modules métier">
        {MODULES.map((m) => (
          <Entree
            key={m.id}
            icone={m.icone}
            libelle={m.nom}
            actif={p.moduleActif === m.id}
            testId={`drawer-${m.id}`}
            surClic={() => p.surModule(m.id)}
          />
        ))}
      </Section>
      <Section titre="Session & Affichage">
        <Entree
          icone={iconeTheme(p.theme)}
          libelle={libelleTheme(p.theme)}
          testId="drawer-theme"
          surClic={p.surBasculerTheme}
        />
        <Entree icone="cadenas" libelle="Verrouiller la session" surClic={p.surVerrouiller} />
      </Section>
    </Panneau>
  );
}

/** Modules past the bottom bar's first three. */
export const MODULES_PLUS = MODULES.slice(3);

export function FeuillePlus(p: ActionsMenus) {
  return (
    <Panneau classe="korvex-feuille" libelle="Menu Plus" testId="drawer-plus" surFermer={p.surFermer}>
      <Section titre="Autres modules">
        {MODULES_PLUS.map((m) => (
          <Entree
            key={m.id}
            icone={m.icone}
            libelle={nomCourtModule(m)}
            actif={p.moduleActif === m.id}
            testId={`plus-${m.id}`}
            surClic={() => p.surModule(m.id)}
          />
        ))}
      </Section>
      <Section titre="Administration & Outils">
        <Entree icone="accueil" libelle="Tableau de bord" actif={p.surAccueil} surClic={p.surTableauDeBord} />
      </Section>
      <Section titre="Affichage & Session">
        <Entree icone={iconeTheme(p.theme)} libelle={libelleTheme(p.theme)} surClic={p.surBasculerTheme} />
        <Entree icone="cadenas" libelle="Verrouiller" surClic={p.surVerrouiller} />
      </Section>
    </Panneau>
  );
}
